#pragma once
// A table that bids seeded boards from the deal generator by the shipped
// convention cards (one per side) with the shipped alert texts.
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

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bidtest {

// The convention values of a shipped card, as the program builds them.
inline std::vector<std::string> ShippedCardValues(const std::string& card) {
    test::ScriptedPrompts prompts;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    std::string bytes, error;
    if (!data.Read(card + ".CC", bytes, &error)) throw std::runtime_error(error);
    conventions::TTheCC cc(prompts);
    cc.LoadText(bytes, card + ".CC");
    return conventions::BuildConventionValues(cc, card);
}

// A table of hands written out, bidding by two shipped cards: North-South
// `ns`, East-West `ew`.
struct CardTable : BidTable {
    explicit CardTable(const std::string& ns = "Std American",
                       const std::string& ew = "Two Over one") {
        gs.SideConventions[NorthSouth].Assign(ShippedCardValues(ns));
        gs.SideConventions[EastWest].Assign(ShippedCardValues(ew));
    }
    // Makes the calls, then lets the computer choose the next one.
    int ChooseAfter(const std::vector<int>& calls) {
        for (int c : calls)
            EXPECT_TRUE(Make(c));
        b.ChooseBid();
        return gs.CallToMake;
    }
};

struct ShippedTable {
    test::ScriptedPrompts prompts;
    test::TempFolder temp;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    deal::ProgramFolder scratch{temp.Path()};
    GameState gs;
    deal::TZKF file{scratch, prompts};
    deal::DealGenerator generator{gs, file, prompts};
    Bidder b{gs};

    explicit ShippedTable(const std::string& card) : ShippedTable(card, card) {}
    // North-South bid by `ns`, East-West by `ew`.
    ShippedTable(const std::string& ns, const std::string& ew) {
        for (int side : {1, 2})
            gs.SideConventions[side].Assign(ShippedCardValues(side == 1 ? ns : ew));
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

    // Called after each choice, before the call is made (with the choice's
    // trace when Tracing is on).
    std::function<void(int call)> afterChoice;

    // Bids a board with every seat the computer's; `rotated` turns the deal
    // two seats round, the dealer with it (the sides, and so the
    // vulnerability, stay).
    Result Bid(int board, bool rotated = false) {
        file.DealNumber = board;
        file.HandSeed.clear();
        if (!generator.GenerateBoardDeal()) throw std::runtime_error("no deal");
        if (rotated) {
            auto h = file.Holdings;
            for (int s = 0; s < 4; ++s)
                file.Holdings[(s + 2) & 3] = h[s];
            file.Dealer = static_cast<Seat>((file.Dealer + 2) & 3);
        }
        generator.LoadBoardDeal();
        b.SetDeal(file.Dealer, file.Vulnerability);
        b.StartBidding();
        for (auto& hand : gs.Hands)
            hand.HumanControlled = false;
        Result r;
        r.dealer = file.Dealer;
        while (!b.AuctionOver() && gs.CallCount < 320) {
            b.Trace.clear();
            b.ChooseBid();
            const int call = gs.CallToMake;
            if (afterChoice) afterChoice(call);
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

} // namespace bidtest
