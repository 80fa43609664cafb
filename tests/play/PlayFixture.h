#pragma once
// Small positions for the card player's tests: four hands written as text,
// a contract, the cards played so far; a clock the test moves by hand; and
// seeded random deals for the sweeps.
#include "deal/Clock.h"
#include "deal/DealState.h"
#include "play/CardPlayer.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tw::play::testing {

using FakeClock = ::tw::test::FakeClock;

// A card player over its own game state and clock.
struct PlayerTest : ::testing::Test {
    DealState g;
    FakeClock clock;
    CardPlayer p{g, clock};
};

// "AKQ.JT9.-.5432": spades, hearts, diamonds, clubs; "-" a void; "T" the ten.
inline std::array<Holding, 4> ParseHand(std::string_view text) {
    std::array<Holding, 4> suits{};
    int suit = 3;
    for (char c : text) {
        if (c == '.') {
            --suit;
        } else if (c != '-' && c != ' ') {
            TRank r = RankOfChar(c);
            if (r == 0 || suit < 0) throw std::invalid_argument("bad hand text");
            suits[suit] |= RankBit(r);
        }
    }
    return suits;
}

// Cards as "SA" (suit letter, rank) or "AS" (rank, suit letter).
inline CardCode ParseCard(std::string_view text) {
    auto suitOf = [](char c) { return SuitOfChar(c); };
    TSuit suit = suitOf(text[0]) < 4 ? suitOf(text[0]) : suitOf(text[1]);
    char rank = suitOf(text[0]) < 4 ? text[1] : text[0];
    return MakeCard(suit, RankOfChar(rank));
}

inline std::string HoldingText(Holding h) {
    std::string s;
    for (int r = 14; r >= 2; --r)
        if (h & RankBit(r)) s += RankChars[r + 1];
    return s.empty() ? "-" : s;
}

inline std::string CardName(CardCode c) {
    return c == 0 ? "--" : CardText(c);
}

// Deals the four hands (North, East, South, West) as dealt cards.
inline void SetHands(DealState& g, std::string_view n, std::string_view e, std::string_view s,
                     std::string_view w) {
    std::string_view texts[4] = {n, e, s, w};
    std::array<Holding, 4> seen{};
    int total = 0;
    for (int seat = 0; seat < 4; ++seat) {
        auto suits = ParseHand(texts[seat]);
        for (int t = 0; t < 4; ++t) {
            if (seen[t] & suits[t]) throw std::invalid_argument("a card in two hands");
            seen[t] |= suits[t];
            total += CountBits(suits[t]);
        }
        for (int t = 0; t < 4; ++t) {
            g.Hands[seat].Suits[t].Cards = suits[t];
            g.Hands[seat].Suits[t].DealtCards = suits[t];
        }
        g.Hands[seat].Evaluate();
    }
    for (int seat = 0; seat < 4 && total == 52; ++seat) {
        int cards = 0;
        for (int t = 0; t < 4; ++t)
            cards += g.Hands[seat].Suits[t].Length;
        if (cards != 13) throw std::invalid_argument("a full deal needs 13 cards a hand");
    }
}

inline void SetContract(DealState& g, int level, int strain, Seat declarer,
                        DoubledState doubled = Undoubled) {
    g.LastLevel = static_cast<std::uint8_t>(level);
    g.LastStrain = static_cast<Strain>(strain);
    g.LastContract = MakeBid(level, strain);
    g.DeclarerSeat = declarer;
    g.DoubledState = doubled;
}

// Plays the cards in order, each by the seat to play, as the table does.
inline void PlayCards(CardPlayer& p, std::string_view cards) {
    std::istringstream in{std::string(cards)};
    std::string c;
    while (in >> c) {
        p.BeforeEachPlay();
        p.PlayCard(ParseCard(c));
        p.G.RealCardsPlayed = p.G.CardsPlayed;
    }
    p.BeforeEachPlay();
}

// Everything a card decision must leave as it found it.
struct Position {
    std::array<std::array<Holding, 4>, 4> cards{};
    std::array<std::array<int, 4>, 4> lengths{};
    int cardsPlayed = 0, realCardsPlayed = 0, currentSeat = 0, leader = 0, ledSuit = 0;
    int declarerTricks = 0, tricksCompleted = 0, trickPosition = 0;
    int winnerCard = 0, winnerSeat = 0, winnerSuit = 0;
    std::vector<PlayRecord> plays;
    bool operator==(const Position&) const = default;
};

inline Position Snapshot(const CardPlayer& p) {
    const DealState& g = p.G;
    Position pos;
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t) {
            pos.cards[s][t] = g.Hands[s].Suits[t].Cards;
            pos.lengths[s][t] = g.Hands[s].Suits[t].Length;
        }
    pos.cardsPlayed = g.CardsPlayed;
    pos.realCardsPlayed = g.RealCardsPlayed;
    pos.currentSeat = g.CurrentSeat;
    pos.leader = g.LeaderSeat;
    pos.declarerTricks = g.DeclarerTricks;
    pos.tricksCompleted = g.TricksCompleted;
    pos.trickPosition = g.TrickPosition;
    // Within a trick the winner so far matters; at a lead the next card sets it.
    if (g.TrickPosition != 1) {
        pos.ledSuit = g.LedSuit;
        pos.winnerCard = p.TrickWinnerCard;
        pos.winnerSeat = p.TrickWinnerSeat;
        pos.winnerSuit = g.TrickWinnerSuit;
    }
    for (int i = 0; i < g.CardsPlayed; ++i)
        pos.plays.push_back(g.Plays[i]);
    return pos;
}

// The seeded random deal of a number, by the program's generator: seed :=
// seed * 134775813 + 1, a number below n the high half of seed * n.
inline void SeededDeal(DealState& g, std::uint32_t number) {
    std::uint32_t seed = number;
    auto below = [&seed](std::uint32_t n) {
        seed = seed * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
    };
    int deck[52];
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    for (int i = 51; i > 0; --i)
        std::swap(deck[i], deck[below(static_cast<std::uint32_t>(i + 1))]);
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t) {
            g.Hands[s].Suits[t].Cards = 0;
            g.Hands[s].Suits[t].DealtCards = 0;
        }
    for (int i = 0; i < 52; ++i) {
        int seat = i / 13, suit = deck[i] / 13, rank = deck[i] % 13 + 2;
        g.Hands[seat].Suits[suit].Cards |= RankBit(rank);
        g.Hands[seat].Suits[suit].DealtCards |= RankBit(rank);
    }
    for (auto& h : g.Hands)
        h.Evaluate();
    // A contract that fits the deal: declarer the seat with the most points,
    // trumps its longest suit (notrump when that suit is short).
    int best = 0;
    for (int s = 1; s < 4; ++s)
        if (g.Hands[s].HCP > g.Hands[best].HCP) best = s;
    int longest = 0;
    for (int t = 1; t < 4; ++t)
        if (g.Hands[best].Suits[t].Length > g.Hands[best].Suits[longest].Length) longest = t;
    int strain = g.Hands[best].Suits[longest].Length >= 5 ? longest : NoTrump;
    int level = 1 + static_cast<int>(below(5));
    SetContract(g, level, strain, static_cast<Seat>(best));
}

} // namespace tw::play::testing
