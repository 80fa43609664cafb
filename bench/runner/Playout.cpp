// trickworth-bench playout FIRST LAST --level L [--out FILE] [--dd] [--ns CARD --ew CARD]
//
// For each board the computer bids all four seats by the shipped convention
// cards (North-South "Std American", East-West "Two Over one" unless named), then plays every card
// of the contract at the thinking level. Prints per board the contract, the tricks taken and the
// time; at the end the time per card (median, 95th percentile, maximum; cards 1 to 24 and 25 to 52
// apart) and per deal. --out writes the boards as a hand file (the deal and
// one table with its bids, contract, tricks, score and play). --dd scores
// every card with the double-dummy solver and reports the tricks lost against
// double-dummy play per deal, by declarer's side and by the defenders, and
// the share of decisions that were double-dummy best.
//
// Each card is timed as a turn of its own (the time budget restarts), which
// is how a seat the computer plays between two of the user's cards thinks.
#include "Commands.h"
#include "DoubleDummy.h"

#include "bidding/Bidder.h"
#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/Clock.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "play/CardPlayer.h"
#include "scoring/ScoreContract.h"
#include "table/GameAuctionTable.h"
#include "table/TableRecord.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

// The runner answers no question and shows no message.
class SilentPrompts : public Prompts {
public:
    void Message(const std::string& text, MessageKind) override {
        std::fprintf(stderr, "  (message: %s)\n", text.c_str());
    }
    bool AskYesNo(const std::string&) override { return true; }
    bool AskOkCancel(const std::string&) override { return true; }
};

struct Figures {
    std::vector<double> early, late, all; // seconds per card
    std::vector<double> deals;            // seconds per deal
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void PrintTimes(const char* name, const std::vector<double>& v) {
    std::printf("  %-14s n=%-6zu median %9.3f ms  p95 %9.3f ms  max %9.3f ms\n", name, v.size(),
                1000 * Percentile(v, 0.5), 1000 * Percentile(v, 0.95),
                v.empty() ? 0.0 : 1000 * *std::max_element(v.begin(), v.end()));
}

int RunPlayout(const std::vector<std::string>& args) {
    if (args.size() < 2)
        throw std::invalid_argument("playout FIRST LAST --level L [--out FILE] [--dd]");
    const int first = std::stoi(args[0]);
    const int last = std::stoi(args[1]);
    int level = 4;
    std::string outName;
    bool dd = false;
    std::string northSouth = "Std American", eastWest = "Two Over one";
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--ns" && i + 1 < args.size())
            northSouth = args[++i];
        else if (args[i] == "--ew" && i + 1 < args.size())
            eastWest = args[++i];
        else if (args[i] == "--level" && i + 1 < args.size())
            level = std::stoi(args[++i]);
        else if (args[i] == "--out" && i + 1 < args.size())
            outName = args[++i];
        else if (args[i] == "--dd")
            dd = true;
        else
            throw std::invalid_argument("unknown argument " + args[i]);
    }

    SilentPrompts prompts;
    GameState g;
    g.Prompter = &prompts;
    deal::ProgramFolder shipped{std::filesystem::path(TRICKWORTH_DATA_DIR)};
    for (const std::string* name : {&northSouth, &eastWest})
        if (!shipped.Exists(*name + ".CC")) throw std::invalid_argument("no card " + *name);
    g.Options.CardNames[NorthSouth] = northSouth;
    g.Options.CardNames[EastWest] = eastWest;
    conventions::TTheCC card(prompts);
    conventions::ReadCCStuff(card, shipped, g.Options, g, NorthSouth);
    conventions::ReadCCStuff(card, shipped, g.Options, g, EastWest);

    // The deals come from the board numbers, into a hand file kept in memory
    // (or written to --out at the end).
    std::filesystem::path outPath = outName.empty() ? std::filesystem::temp_directory_path()
                                                    : std::filesystem::absolute(outName);
    deal::ProgramFolder outFolder{outPath.has_parent_path() && !outName.empty()
                                      ? outPath.parent_path()
                                      : std::filesystem::temp_directory_path()};
    deal::TZKF hands(outFolder, prompts);
    hands.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    hands.FileName = outName.empty() ? "playout.zkf" : outPath.filename().string();
    deal::DealGenerator dealer(g, hands, prompts);
    table::GameAuctionTable auctionTable(g);
    bidding::Bidder bidder(g, &auctionTable);
    SteadyClock clock;
    play::CardPlayer player(g, clock);
    DoubleDummy solver;

    Figures f;
    int deals = 0;
    DoubleDummy::Totals ddTotals;
    std::printf("board  contract  by  tricks  deal ms  %s\n",
                dd ? "DD lost decl/def  DD best" : "");
    for (int board = first; board <= last; ++board) {
        hands.DealNumber = board;
        hands.HandSeed.clear();
        if (!dealer.GenerateDeal()) continue;
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 4; ++t)
                hands.Holdings[s][t] = g.Hands[s].Suits[t].Cards;
        dealer.LoadBoardDeal();
        bidder.SetDeal(hands.Dealer, hands.Vulnerability);
        bidder.StartBidding();
        bidder.ComputerBids();

        hands.ClearTableResult();
        for (int seat = 0; seat < 4; ++seat)
            hands.Players[seat] = "Vorn 3 " + std::string(SeatLetters[seat]);
        if (g.LastContract == CallPass) {
            std::printf("%5d  passed out\n", board);
            g.HandScore = 0;
            table::CopyTableRecord(g, hands);
            if (!outName.empty()) {
                hands.WriteDeal();
                hands.WriteTable();
            }
            continue;
        }

        player.BeginPlay(level);
        DoubleDummy::Deal ddDeal;
        double dealSeconds = 0;
        while (g.CardsPlayed < 52) {
            player.BeforeEachPlay();
            if (dd) solver.Before(g, player);
            player.StartTurnClock();
            auto t0 = std::chrono::steady_clock::now();
            CardCode c = player.ChooseCard();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            dealSeconds += s;
            (g.CardsPlayed < 24 ? f.early : f.late).push_back(s);
            f.all.push_back(s);
            if (dd) solver.After(g, player, c, ddDeal);
            player.PlayCard(c);
            g.RealCardsPlayed = g.CardsPlayed;
        }
        f.deals.push_back(dealSeconds);
        ++deals;

        bool nsDeclare = (g.DeclarerSeat & 1) == 0;
        bool vulnerable = hands.VulStatus(nsDeclare ? NorthSouth : EastWest);
        scoring::Scorer scorer;
        scoring::DealtHoldings dealt{};
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 4; ++t)
                dealt[s][t] = g.Hands[s].Suits[t].DealtCards;
        g.HandScore = scorer.ScoreContract(g.LastContract, g.DoubledState, g.DeclarerSeat,
                                           vulnerable, g.DeclarerTricks, nullptr, dealt);
        // The last trick's winner, as the table records it.
        g.Plays[52].Seat = g.LeaderSeat;
        table::CopyTableRecord(g, hands);
        if (!outName.empty()) {
            hands.WriteDeal();
            hands.WriteTable();
        }

        std::printf("%5d  %-8s  %s   %6d  %7.1f", board, hands.Contract.c_str(),
                    std::string(SeatLetters[g.DeclarerSeat]).c_str(), g.DeclarerTricks,
                    1000 * dealSeconds);
        if (dd) {
            std::printf("   %4d / %-4d        %5.1f%%", ddDeal.lostDeclarer, ddDeal.lostDefenders,
                        ddDeal.decisions ? 100.0 * ddDeal.best / ddDeal.decisions : 0.0);
            ddTotals.Add(ddDeal);
        }
        std::printf("\n");
    }

    std::printf("\nlevel %d, %d deals played\n", level, deals);
    PrintTimes("cards 1-24", f.early);
    PrintTimes("cards 25-52", f.late);
    PrintTimes("all cards", f.all);
    PrintTimes("per deal", f.deals);
    if (dd) ddTotals.Print(deals);
    if (!outName.empty() && !hands.Save()) return 1;
    return 0;
}

RegisterCommand playout("playout",
                        "playout FIRST LAST --level L [--out FILE] [--dd] [--ns CARD --ew CARD]",
                        RunPlayout);

} // namespace
} // namespace tw::bench
