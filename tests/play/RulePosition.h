#pragma once
// A small card-play position for the rule tests: four hands written as text
// ("AKQ.J2.-.T98", spades first, "-" a void suit), the contract, the seat on
// lead to the current trick and the cards played to it so far ("SA H2").
// Every hand holds the same number of cards; the tricks before are taken as
// played and won by nobody.
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "deal/Clock.h"
#include "deal/DealState.h"
#include "play/PlayRules.h"
#include "support/FakeClock.h"

namespace tw::play::test {

inline Holding ParseSuit(const std::string& text) {
    Holding h = 0;
    if (text == "-") return 0;
    for (char c : text)
        h |= Holding{1} << RankOfChar(c);
    return h;
}

inline CardCode ParseCard(const std::string& text) {
    return MakeCard(SuitOfLetter(text.substr(0, 1)), RankOfChar(text[1]));
}

struct RulePosition {
    DealState G;
    ::tw::test::FakeClock Clock{0, 0}; // time stands still
    PlayRules Rules{G, Clock};

    // hands in seat order North, East, South, West; strain "S" .. "N".
    RulePosition(const std::string& north, const std::string& east, const std::string& south,
                 const std::string& west, const std::string& strain, int declarer, int leader,
                 const std::string& played = "", int level = 4) {
        Deal(north, east, south, west, strain, declarer, leader, played, level);
    }

    // Starts the play of another position with the same card player.
    void Deal(const std::string& north, const std::string& east, const std::string& south,
              const std::string& west, const std::string& strain, int declarer, int leader,
              const std::string& played = "", int level = 4) {
        const std::string texts[4] = {north, east, south, west};
        int cards = 0;
        for (int seat = 0; seat < 4; ++seat) {
            auto& hand = G.Hands[seat];
            hand.Init(seat);
            std::stringstream in(texts[seat]);
            std::string part;
            int suit = 3;
            while (std::getline(in, part, '.')) {
                hand.Suits[suit].Cards = ParseSuit(part);
                hand.Suits[suit].DealtCards = hand.Suits[suit].Cards;
                --suit;
            }
            hand.Evaluate();
            if (seat > 0 && hand.TotalCards() != cards)
                throw std::invalid_argument("the four hands must hold as many cards");
            cards = hand.TotalCards();
        }
        G.LastStrain = SuitOfLetter(strain);
        G.LastLevel = static_cast<std::uint8_t>(level);
        G.LastContract = static_cast<CallCode>(3 + 5 * (level - 1) + G.LastStrain);
        G.DeclarerSeat = static_cast<Seat>(declarer);
        Rules.BeginPlay(4);
        const int done = 13 - cards;
        G.CardsPlayed = static_cast<std::uint8_t>(4 * done);
        G.RealCardsPlayed = G.CardsPlayed;
        G.TricksCompleted = done;
        G.LeaderSeat = static_cast<Seat>(leader);
        G.CurrentSeat = static_cast<Seat>(leader);
        G.SetCurrentSeat();
        std::stringstream cardsIn(played);
        std::string card;
        while (cardsIn >> card) {
            Rules.PlayCard(ParseCard(card));
            G.RealCardsPlayed = G.CardsPlayed;
        }
        G.ConventionSettings = G.CurrentSide;
    }

    // A convention value of the side of the seat to play.
    void SetConvention(const std::string& code, const std::string& value) {
        G.SideConventions[G.CurrentSide].Add(code, value);
    }
};

} // namespace tw::play::test
