// The responder's first call after partner's one of a suit: raises, Bergen
// and Drury, new suits, jumps and notrump, rated in real positions.
#include "BidFixture.h"
#include "deal/DealState.h"
#include "support/Rated.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace bidtest;

using tw::test::Rated;

// Rates one call for the seat to call without making it, so the auction stays where the case left
// it. EvaluateCandidateBid leaves its results on the table; they are gathered here into one value
// that the case's check can read.
Rated Rate(BidTable& t, int call) {
    // The rater's name is read back from the trace of this call, so tracing is on before the
    // evaluation starts.
    t.b.Tracing = true;
    t.b.Choosing = false;
    t.b.EvaluateCandidateBid(call);
    // The results are read from the table's own state, not from a return value, so they are copied
    // before another call can be evaluated on the same table.
    Rated r;
    r.meaning = t.deal.CallMeaning;
    r.alert = t.deal.CallAlert;
    r.score = t.b.CallScore;
    r.shown = t.b.ShownBlock;
    r.rater = t.LastTrace(call).rater;
    return r;
}

// One row of the table below, filled by position, so a new or moved field shifts the values of the
// existing rows. Calls are numbers: 1 is double, 2 is pass, and the bids follow from 3 for one
// club, five to a level; 13 is therefore 3C and 22 is 4NT.
struct ResponseCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> card; // items set on both cards
    std::array<std::string, 4> hands;                      // N E S W
    // Has to fit the calls in before, so that South is next: North deals when two calls precede,
    // South when four do, as in the Drury rows where South has already passed.
    int dealer;
    int vul;
    std::vector<int> before; // calls made before South's candidate
    int candidate;
    // A negative value skips this check too; the row with 3C over an overcall uses that to test
    // only which rater took the call.
    int meaning;
    int alert; // -1: not checked
    int score; // -999: not checked
    // Runs after the plain comparisons and may be nullptr when meaning, alert and score say
    // enough.
    std::function<void(const Rated&)> check;
};

// Several rows come in pairs where a small change turns the result: 432 against Q32 in spades
// moves the raise from 1 to 50, and leaving out the 2/1G item turns an accepted 2H into one scored
// at -100.
TEST(SuitResponses, CandidatesAfterPartnersOneOfASuit) {
    const int P = 2;
    const std::vector<ResponseCase> cases{
        {"Bergen 3C shows 7-10 and four trumps",
         {{"BERG", "X"}},
         {"A2.AQJ32.K98.432", "", "K43.K765.Q76.J65", ""},
         North,
         0,
         {5, P},
         13,
         68,
         114,
         100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Hearts], 4);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 6);
             // The range is what the call tells partner, not a count of the hand; South's K, K, Q
             // and J make nine points, inside it.
             EXPECT_EQ(r.shown.MinPoints, 7);
             EXPECT_EQ(r.shown.MaxPoints, 10);
         }},
        {"over an overcall 3C is no Bergen raise",
         {{"BERG", "X"}},
         {"A2.AQJ32.K98.432", "KQJ54.T9.JT.AKQ5", "T63.K765.Q76.J76", ""},
         North,
         0,
         {5, 6},
         13,
         -1,
         -1,
         -999,
         [](const Rated& r) { EXPECT_NE(r.rater, "BergenRaises"); }},
        {"three small trumps raise once but score 1",
         {},
         {"AK765.A3.K54.432", "", "432.KQ2.QJ32.J65", ""},
         North,
         0,
         {6, P},
         11,
         68,
         0,
         1,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Spades], 3); }},
        {"the same raise with the queen scores 50",
         {},
         {"AK765.A3.K54.432", "", "Q32.KJ2.QJ32.J65", ""},
         North,
         0,
         {6, P},
         11,
         68,
         0,
         50,
         nullptr},
        {"two-way Drury 2D by a passed hand shows four trumps",
         {{"2WAY", "X"}},
         {"A2.AQJ32.K98.432", "", "K43.K765.A76.J65", ""},
         South,
         0,
         {P, P, 5, P},
         9,
         25,
         127,
         -999,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Hearts], 4); }},
        {"two-way Drury 2C shows exactly three",
         {{"2WAY", "X"}},
         {"A2.AQJ32.K98.432", "", "K43.K76.A765.J65", ""},
         South,
         0,
         {P, P, 5, P},
         8,
         25,
         127,
         -999,
         [](const Rated& r) {
             // Equal minimum and maximum make the length exact. A passed hand with four trumps
             // uses 2D instead, as in the row before.
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 3);
         }},
        {"4NT over one club asks for aces",
         {},
         {"J2.K32.Q98.AQJ32", "", "AKQ3.AQ4.K2.K654", ""},
         North,
         0,
         {3, P},
         22,
         5,
         -1,
         -999,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 6); }},
        {"one diamond with a four-card major and 9 points is refused under up the line",
         {{"FREQ", "X"}},
         {"J2.K32.Q98.AQJ32", "", "K543.Q5.KJ32.T54", ""},
         North,
         0,
         {3, P},
         4,
         76,
         -1,
         -100,
         nullptr},
        {"two over one with the game force",
         {{"GENS", "2/1 GA"}, {"2/1G", "X"}},
         {"AKJ65.Q4.K54.432", "", "T7.AKJ32.A32.Q65", ""},
         North,
         0,
         {6, P},
         10,
         77,
         112,
         -999,
         [](const Rated& r) {
             // South has 14 high-card points here, one above the minimum the call promises.
             EXPECT_EQ(r.shown.MinPoints, 13);
             EXPECT_TRUE(r.shown.GameForcing);
         }},
        {"two over one without the game force refuses 12 points",
         {{"GENS", "2/1 GA"}},
         {"AKJ65.Q4.K54.432", "", "T7.AKJ32.J32.Q65", ""},
         North,
         0,
         {6, P},
         10,
         77,
         129,
         -100,
         nullptr},
        {"a double jump over a minor is a preempt",
         {},
         {"92.K32.AQ8.AQJ32", "", "AKQT765.4.J54.54", ""},
         North,
         2,
         {3, P},
         16,
         89,
         -1,
         120,
         [](const Rated& r) {
             // South holds exactly the seven spades promised, and 10 points inside the 6 to 12.
             EXPECT_EQ(r.shown.MinLength[Spades], 7);
             EXPECT_EQ(r.shown.MinPoints, 6);
             EXPECT_EQ(r.shown.MaxPoints, 12);
             EXPECT_TRUE(r.shown.HcpOnly);
             // By the usual losing-trick count AKQT765 loses none, the singleton one, J54 three
             // and 54 two: six, within the limit.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 6.5);
         }},
        // A jump to three levels above partner's one club, still below game,
        // means nothing, with an overcall in between too; one heart - four
        // hearts is the preemptive raise to game, and over a preempt four of
        // partner's minor is a raise without a jump.
        {"one club - four clubs is undefined",
         {},
         {"AK2.K32.K98.Q832", "", "4.J54.J32.AKJ654", ""},
         North,
         0,
         {3, P},
         18,
         28,
         -1,
         -200,
         nullptr},
        {"one club - one spade - four clubs is undefined",
         {},
         {"AK2.K32.K98.Q832", "QJT98.A7.AQ5.T97", "4.J54.J32.AKJ654", ""},
         North,
         0,
         {3, 6},
         18,
         28,
         -1,
         -200,
         nullptr},
        {"one diamond - three spades - four diamonds is a single raise",
         {},
         {"AK2.K32.KQ982.Q8", "QJT9876.A7.5.T97", "4.J54.AJ643.J654", ""},
         North,
         0,
         {4, 16},
         19,
         68,
         -1,
         -999,
         [](const Rated& r) { EXPECT_EQ(r.rater, "SingleRaise"); }},
        {"one heart - four hearts is the preemptive game raise",
         {},
         {"AK2.AK832.K98.Q8", "", "4.QJ7654.J32.J65", ""},
         North,
         0,
         {5, P},
         20,
         68,
         -1,
         100,
         [](const Rated& r) {
             // South's six hearts and five points fit both bounds. The minimum stays at five, so
             // partner can't count on the sixth.
             EXPECT_EQ(r.shown.MinLength[Hearts], 5);
             EXPECT_EQ(r.shown.MaxPoints, 10);
         }},
        // The singleton is marked as shown longer than held and the call
        // scores 10 at most (the four spades then break the shown maximum).
        {"3NT with a singleton the opponents have not bid is discouraged",
         {},
         {"AK2.K32.K9832.32", "", "QJ43.A.AQJ4.KJ54", ""},
         North,
         0,
         {4, P},
         17,
         116,
         -1,
         -999,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.OverstatedSuit, Hearts);
             // The row leaves its score at -999, so this upper bound is the only check on it.
             EXPECT_LE(r.score, 10);
         }},
    };
    // The ASSERT macros return from the test, so a row whose auction can't be set up also stops
    // the rows after it; SCOPED_TRACE puts the row's name in the message.
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each row keeps card items and calls of one case out of the next.
        BidTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Deal(c.hands, c.dealer, c.vul);
        for (int call : c.before)
            ASSERT_TRUE(t.Make(call));
        // Rate works on the seat to call; if dealer and before disagree, another hand would be
        // rated and the row's numbers would mean nothing.
        ASSERT_EQ(t.deal.CurrentSeat, South);
        const Rated r = Rate(t, c.candidate);
        if (c.meaning >= 0) {
            EXPECT_EQ(r.meaning, c.meaning);
        }
        // Zero is a real expectation, as in the raise to 2S, so only negative values skip the
        // check.
        if (c.alert >= 0) {
            EXPECT_EQ(r.alert, c.alert);
        }
        // Scores can be negative, -100 and -200 among them, so the skip value has to lie outside
        // them; -1 would not do here.
        if (c.score != -999) {
            EXPECT_EQ(r.score, c.score);
        }
        // A std::function built from nullptr tests false, and calling it would throw.
        if (c.check) c.check(r);
    }
}

} // namespace
