/*
 * Builds tables that bid with the convention cards read from the data folder. A card's text is
 * loaded and turned into a list of values, which is assigned to a side before any bidding. One
 * kind of table takes written-out hands, replays given calls and asks for the next; the other
 * generates a numbered board and bids it to the end, collecting calls, meanings and notes.
 */
#include "ShippedTable.h"

#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "table/StartUp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bidtest {

std::vector<std::string> ShippedCardValues(const std::string& card) {
    test::ScriptedPrompts prompts;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    std::string bytes, error;
    if (!data.Read(card + ".CC", bytes, &error)) throw std::runtime_error(error);
    conventions::TTheCC cc(prompts);
    cc.LoadText(bytes, card + ".CC");
    return conventions::BuildConventionValues(cc, card);
}

CardTable::CardTable(const std::string& ns, const std::string& ew) {
    deal.SideConventions[NorthSouth].Assign(ShippedCardValues(ns));
    deal.SideConventions[EastWest].Assign(ShippedCardValues(ew));
}

CardTable::CardTable(const Position& p) : CardTable(p.ns, p.ew) {
    Deal(p.hands, p.dealer, p.vul);
}

// A refused call is reported as a test failure but does not stop the replay, so the choice that
// follows may come from a different position. Tracing stays on afterwards.
int CardTable::ChooseAfter(const std::vector<int>& calls, bool traced) {
    for (int c : calls)
        EXPECT_TRUE(Make(c));
    if (traced) {
        b.Tracing = true;
        b.Trace.clear();
    }
    b.ChooseBid();
    return deal.CallToMake;
}

void ExpectCalls(std::span<const ExpectedCall> cases) {
    for (const ExpectedCall& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        EXPECT_EQ(t.ChooseAfter(c.at.calls), c.call);
    }
}

// The references bind to the object state_ owns, so state_ has to stay declared before them in the
// struct.
ShippedTable::ShippedTable(const std::string& ns, const std::string& ew)
    : state_(std::make_unique<GameState>()), game(*state_), deal(*state_) {
    for (int side : {1, 2})
        deal.SideConventions[side].Assign(ShippedCardValues(side == 1 ? ns : ew));
    std::string bytes, error;
    if (!data.Read("Alerts.TXT", bytes, &error)) throw std::runtime_error(error);
    deal.Alerts = table::ReadAlerts(bytes);
}

// Destroying the unique_ptr needs the complete GameState type, which this file includes.
ShippedTable::~ShippedTable() = default;

ShippedTable::Result ShippedTable::Bid(int board, bool rotated) {
    file.DealNumber = board;
    file.HandSeed.clear();
    if (!generator.GenerateBoardDeal()) throw std::runtime_error("no deal");
    if (rotated) {
        // The copy is needed because the holdings are overwritten in place: North's hand (0) goes
        // to South (2), and West's (3) to East (1).
        auto h = file.Holdings;
        for (int s = 0; s < 4; ++s)
            file.Holdings[(s + 2) & 3] = h[s];
        file.Dealer = static_cast<Seat>((file.Dealer + 2) & 3);
    }
    generator.LoadBoardDeal();
    b.SetDeal(file.Dealer, file.Vulnerability);
    b.StartBidding();
    for (auto& hand : deal.Hands)
        hand.HumanControlled = false;
    Result r;
    r.dealer = file.Dealer;
    // A legal auction lasts at most 319 calls, so the limit only stops one that fails to end,
    // which the check after the loop then reports.
    while (!b.AuctionOver() && deal.CallCount < 320) {
        b.Trace.clear();
        b.ChooseBid();
        const int call = deal.CallToMake;
        if (afterChoice) afterChoice(call);
        EXPECT_TRUE(b.IsLegalCall(call)) << "board " << board << " call " << call;
        // Taken before MakeCall, so the meaning is read from the seat that called even when the
        // turn has moved on.
        const Seat seat = deal.CurrentSeat;
        if (!b.MakeCall()) break;
        r.calls.push_back(call);
        r.meanings.push_back(deal.Hands[seat].LastMeaning);
    }
    EXPECT_TRUE(b.AuctionOver()) << "board " << board;
    r.notes = deal.AuctionNotes;
    return r;
}

THands& ShippedTable::Hand(int seat) {
    return deal.Hands[seat];
}

} // namespace bidtest
