// trickworth-bench playsweep FIRST LAST --level L
//
// The card player's checks over many boards, too many for the test suite:
// each board is dealt from its number and bid by the computer, then played
// out for all four seats with a clock that moves 5 ms on every reading (so
// that the time budget runs out after a known number of readings). Every card
// chosen must be held and legal, no check of the engine may fire, each
// decision must leave the position as it found it, a take-back to every point
// followed by a replay must equal a fresh replay, and a second pass over the
// boards in the other order, in a new engine, must give the same cards.
#include "Commands.h"
#include "Headless.h"

#include "bidding/Bidder.h"
#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/LogicError.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "play/CardPlayer.h"
#include "table/GameAuctionTable.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

class QuietPrompts : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return true; }
    bool AskOkCancel(const std::string&) override { return true; }
};

// Everything a decision must leave alone.
std::vector<std::uint32_t> Position(const GameState& g, const play::CardPlayer& p) {
    std::vector<std::uint32_t> v;
    for (const auto& h : g.Hands)
        for (const auto& s : h.Suits) {
            v.push_back(s.Cards);
            v.push_back(static_cast<std::uint32_t>(s.Length));
        }
    for (int x : {int(g.CardsPlayed), int(g.RealCardsPlayed), int(g.CurrentSeat), int(g.LeaderSeat),
                  int(g.DeclarerTricks), g.TricksCompleted, int(g.TrickPosition)})
        v.push_back(static_cast<std::uint32_t>(x));
    if (g.TrickPosition != 1)
        for (int x : {int(g.LedSuit), int(p.TrickWinnerCard), int(p.TrickWinnerSeat),
                      int(g.TrickWinnerSuit)})
            v.push_back(static_cast<std::uint32_t>(x));
    for (int i = 0; i < g.CardsPlayed; ++i)
        v.push_back(g.Plays[i].Card | g.Plays[i].Seat << 16);
    return v;
}

struct Sweeper {
    QuietPrompts prompts;
    GameState g;
    deal::ProgramFolder shipped{std::filesystem::path(TRICKWORTH_DATA_DIR)};
    deal::TZKF hands{shipped, prompts};
    deal::DealGenerator dealer{g, hands, prompts};
    table::GameAuctionTable auctionTable{g};
    bidding::Bidder bidder{g, &auctionTable};
    TickingClock clock;
    play::CardPlayer player{g, clock};
    int faults = 0;

    Sweeper() {
        g.Prompter = &prompts;
        conventions::TTheCC card(prompts);
        conventions::ReadCCStuff(card, shipped, g.Options, g, NorthSouth);
        conventions::ReadCCStuff(card, shipped, g.Options, g, EastWest);
        hands.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    }

    void Fault(int board, const std::string& what) {
        ++faults;
        std::printf("board %d: %s\n", board, what.c_str());
    }

    // Deals and bids the board; false when it is passed out.
    bool Prepare(int board) {
        hands.DealNumber = board;
        hands.HandSeed.clear();
        if (!dealer.GenerateDeal()) return false;
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 4; ++t)
                hands.Holdings[s][t] = g.Hands[s].Suits[t].Cards;
        dealer.LoadBoardDeal();
        bidder.SetDeal(hands.Dealer, hands.Vulnerability);
        bidder.StartBidding();
        bidder.ComputerBids();
        return g.LastContract != CallPass;
    }

    // Plays the board out, checking every decision; the cards played.
    std::vector<CardCode> Play(int board, int level) {
        std::vector<CardCode> cards;
        player.BeginPlay(level);
        try {
            while (g.CardsPlayed < 52) {
                player.BeforeEachPlay();
                player.StartTurnClock();
                auto before = Position(g, player);
                CardCode c = player.ChooseCard();
                if (Position(g, player) != before) Fault(board, "a decision moved the position");
                if (!player.IsLegalCard(c)) {
                    Fault(board, "card " + CardText(c) + " is not legal");
                    return cards;
                }
                cards.push_back(c);
                player.PlayCard(c);
                g.RealCardsPlayed = g.CardsPlayed;
            }
        } catch (const LogicError& e) {
            Fault(board, e.what());
        }
        return cards;
    }

    void CheckTakeBacks(int board, const std::vector<CardCode>& cards) {
        std::vector<std::vector<std::uint32_t>> fresh;
        g.RestoreDealtHands();
        player.BeginPlay(player.ThinkLevel);
        fresh.push_back(Position(g, player));
        for (CardCode c : cards) {
            player.PlayCard(c);
            g.RealCardsPlayed = g.CardsPlayed;
            fresh.push_back(Position(g, player));
        }
        for (int k = 52; k >= 0; --k) {
            player.TakeBackTo(k);
            g.RealCardsPlayed = g.CardsPlayed;
            if (Position(g, player) != fresh[k]) Fault(board, "take-back to " + std::to_string(k));
            g.RestoreDealtHands();
            player.ReplayPlays();
            if (Position(g, player) != fresh[k]) Fault(board, "replay of " + std::to_string(k));
        }
    }
};

int RunPlaySweep(const std::vector<std::string>& args) {
    if (args.size() < 2) throw std::invalid_argument("playsweep FIRST LAST --level L");
    const int first = std::stoi(args[0]);
    const int last = std::stoi(args[1]);
    int level = 4;
    for (std::size_t i = 2; i + 1 < args.size(); ++i)
        if (args[i] == "--level") level = std::stoi(args[++i]);

    std::map<int, std::vector<CardCode>> played;
    int faults = 0, rejected = 0, passedOut = 0;
    {
        Sweeper s;
        for (int board = first; board <= last; ++board) {
            if (!s.Prepare(board)) {
                ++passedOut;
                continue;
            }
            played[board] = s.Play(board, level);
            rejected += s.player.RejectedCandidates;
            if (played[board].size() == 52) s.CheckTakeBacks(board, played[board]);
        }
        faults += s.faults;
    }
    {
        Sweeper s;
        for (int board = last; board >= first; --board) {
            if (!played.count(board)) continue;
            s.Prepare(board);
            if (s.Play(board, level) != played[board])
                s.Fault(board, "other cards the second time");
        }
        faults += s.faults;
    }
    std::printf("playsweep level %d: %zu boards played, %d passed out, %d faults, "
                "%d candidates rejected\n",
                level, played.size(), passedOut, faults, rejected);
    return faults == 0 ? 0 : 1;
}

RegisterCommand playsweep("playsweep", "playsweep FIRST LAST --level L", RunPlaySweep);

} // namespace
} // namespace tw::bench
