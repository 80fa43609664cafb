// Seeded boards from the deal generator, bid by the shipped convention cards
// with the shipped alert texts: every call legal, every auction ends, no
// call left unexplained, every alert with its text, and the same board the
// same every time, after other boards and turned two seats round.
#include "BidFixture.h"

#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "table/StartUp.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bidtest;

struct ShippedTable {
    test::ScriptedPrompts prompts;
    test::TempFolder temp;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    deal::ProgramFolder scratch{temp.Path()};
    GameState gs;
    deal::TZKF file{scratch, prompts};
    deal::DealGenerator generator{gs, file, prompts};
    Bidder b{gs};

    explicit ShippedTable(const std::string& card) {
        for (int side : {1, 2}) {
            std::string bytes, error;
            if (!data.Read(card + ".CC", bytes, &error)) throw std::runtime_error(error);
            conventions::TTheCC cc(prompts);
            if (!cc.LoadText(bytes, card + ".CC")) throw std::runtime_error("bad card");
            gs.SideConventions[side].Assign(conventions::BuildConventionValues(cc, card));
        }
        std::string bytes, error;
        if (!data.Read("Alerts.TXT", bytes, &error)) throw std::runtime_error(error);
        gs.Alerts = table::ReadAlerts(bytes);
    }

    struct Result {
        std::vector<int> calls;
        std::vector<int> meanings;
        std::vector<std::string> notes;
        int dealer = 0;
    };

    // Bids a board with every seat the computer's; `rotated` turns the deal
    // two seats round, the dealer with it (the sides, and so the
    // vulnerability, stay).
    Result Bid(int board, bool rotated = false) {
        file.DealNumber = board;
        file.HandSeed.clear();
        if (!generator.GenerateBoardDeal()) throw std::runtime_error("no deal");
        if (rotated) {
            auto h = file.Holdings;
            for (int s = 0; s < 4; ++s) file.Holdings[(s + 2) & 3] = h[s];
            file.Dealer = static_cast<Seat>((file.Dealer + 2) & 3);
        }
        generator.LoadBoardDeal();
        b.SetDeal(file.Dealer, file.Vulnerability);
        b.StartBidding();
        for (auto& hand : gs.Hands) hand.HumanControlled = false;
        Result r;
        r.dealer = file.Dealer;
        while (!b.AuctionOver() && gs.CallCount < 320) {
            b.ChooseBid();
            const int call = gs.CallToMake;
            EXPECT_TRUE(b.IsLegalCall(call)) << "board " << board << " call " << call;
            const Seat seat = gs.CurrentSeat;
            if (!b.MakeCall()) break;
            r.calls.push_back(call);
            r.meanings.push_back(gs.Hands[seat].LastMeaning);
        }
        EXPECT_TRUE(b.AuctionOver()) << "board " << board;
        r.notes = gs.AuctionNotes;
        return r;
    }
};

class ShippedCards : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCards, TwoThousandBoardsBidCleanlyAndTheSameEveryTime) {
    ShippedTable t(GetParam());
    std::map<int, ShippedTable::Result> first;
    int alerted = 0, opened = 0;
    for (int board = 1; board <= 2000; ++board) {
        ShippedTable::Result r;
        ASSERT_NO_THROW(r = t.Bid(board)) << "board " << board;
        for (int m : r.meanings) ASSERT_NE(m, 28) << "board " << board;
        for (const auto& n : r.notes) {
            EXPECT_EQ(n.find("???"), std::string::npos) << "board " << board << ": " << n;
            if (n != ".") ++alerted;
        }
        for (int c : r.calls)
            if (c >= 3) {
                ++opened;
                break;
            }
        first[board] = r;
    }
    EXPECT_GT(opened, 1800);
    for (int board = 2000; board >= 1; board -= 37) {
        EXPECT_EQ(t.Bid(board).calls, first[board].calls) << "board " << board << " again";
        EXPECT_EQ(t.Bid(board, true).calls, first[board].calls) << "board " << board << " rotated";
    }
    (void)alerted;
}

INSTANTIATE_TEST_SUITE_P(Cards, ShippedCards,
                         ::testing::Values("Std American", "Two Over one", "Precision"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

} // namespace
