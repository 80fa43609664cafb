// Game and slam bidding checked as a bridge player sees it: hands from
// seeded boards where the computer bid a game or a slam the hand cannot
// hold, and the hands beside them that should still bid it.
#include "ShippedTable.h"

#include "deal/Codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bidtest;

namespace {

constexpr int P = 2, X = 1;

// A table bidding by the shipped cards: North-South "Std American",
// East-West "Two Over one".
struct ShippedCards : BidTable {
    ShippedCards() {
        gs.SideConventions[NorthSouth].Assign(ShippedCardValues("Std American"));
        gs.SideConventions[EastWest].Assign(ShippedCardValues("Two Over one"));
    }
    // Makes the calls, then lets the computer choose the next one.
    int ChooseAfter(const std::vector<int>& calls) {
        for (int c : calls)
            EXPECT_TRUE(Make(c));
        b.ChooseBid();
        return gs.CallToMake;
    }
};

} // namespace

TEST(GameBidding, TheAnswerToAGameInvitationInTheAgreedMajor) {
    // Board 14: East opens 1H on 17 and invites with 3H after West's raise;
    // West's flat 7 with three trumps is the bottom of the raise and passes.
    // The game bid allows partner's 17-19 range one point once, so 8 accept.
    struct Case {
        const char* west;
        int expected;
    } cases[] = {
        {"A63.Q76.876.JT54", P},             // 7, 4-3-3-3: the board as dealt
        {"A63.Q76.J76.JT54", MakeBid(4, 2)}, // 8: accepts
        {"A63.Q76.K76.JT54", MakeBid(4, 2)}, // 10: the top of the raise
    };
    for (const Case& c : cases) {
        ShippedCards t;
        t.Deal({"", "K4.AKJT5.Q432.K3", "", c.west}, East);
        EXPECT_EQ(t.ChooseAfter({MakeBid(1, 2), P, MakeBid(2, 2), P, MakeBid(3, 2), P}), c.expected)
            << c.west;
    }
}

TEST(GameBidding, TwoOverOneForcesToGameOnlyWhenTheOpponentPassed) {
    // Board 212: West opens 1H, North doubles for takeout, and East's 2D on
    // 5 HCP with eight diamonds is a competitive bid, not a game force.
    struct Case {
        const char* east;
        int rhoCall;
        bool gameForcing;
    } cases[] = {
        {"43.8.AJT98732.65", X, false}, // the board as dealt
        {"43.85.AKJT98.A65", X, false}, // 12 over the double: still no force
        {"43.85.AKJT98.A65", P, true},  // 12 uncontested: two over one
    };
    for (const Case& c : cases) {
        ShippedCards t;
        t.Deal({"", c.east, "", "Q.KQJT976.Q5.J72"}, West);
        const int call = t.ChooseAfter({MakeBid(1, 2), c.rhoCall});
        ASSERT_EQ(call, MakeBid(2, 1)) << c.east;
        EXPECT_TRUE(t.Make(call));
        const bool forcing = t.gs.CallAlert == 112 || t.gs.Hands[East].Shown.MinPoints >= 13;
        EXPECT_EQ(forcing, c.gameForcing) << c.east << " after " << c.rhoCall;
    }
}
