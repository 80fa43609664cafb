// After 2C - 2D and the opener's rebid: the second negative and the
// responder's other second calls, and the answers to the opener's jump rebid
// that sets the trumps.
#include "FollowUpFixture.h"

namespace {

using namespace bidtest;

// Switches the convention on for a row; rows that pass an empty list test the same auctions
// without it.
const std::vector<std::pair<std::string, std::string>> SecondNegativeOn{{"2ND-", "X"}};

// The first rows take the convention's call over each rebid: 3C over 2H, 3D over 3C, 3NT over 3D.
// Later rows take the convention away, by the card, by an overcall of the rebid or by West's bid
// over 2D, and then the same call has to show at least five points instead of at most four.
TEST(TwoClubsSecondCall, TheSecondNegative) {
    // North's hands, named after the suit he rebids.
    const std::string hearts = "AKQ2.AKQJ3.K2.A2", clubs = "AKQ.AKQ.K2.AQJ32", diamonds = "AKQ.AKQ.AQJ32.K2";
    // Two jacks, so two points with no ace or king: well inside the 0 to 4 of the second negative.
    const std::string weak = "J543.T9.J543.T54";
    RunFollowUpCases({
        {"3C over 2H", SecondNegativeOn, {hearts, "", "J543.T9.J543.543", ""}, {"2C", "P", "2D", "P", "2H", "P"},
         156, "3C", 106, 14, 200,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinPoints, 0);
             // In the next row a small diamond and the jack's suit give way to A543: the ace and
             // the spade jack make five points, one over this cap, and 3C drops to -100.
             EXPECT_EQ(r.shown.MaxPoints, 4);
         }},
        {"not with an ace", SecondNegativeOn, {hearts, "", "J543.T9.A543.543", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "3C", 106, 14, -100},
        {"3D over 3C", SecondNegativeOn, {clubs, "", weak, ""}, {"2C", "P", "2D", "P", "3C", "P"}, 156, "3D", 106, 14,
         200},
        {"3NT over 3D", SecondNegativeOn, {diamonds, "", "J543.T9.T54.J543", ""}, {"2C", "P", "2D", "P", "3D", "P"},
         156, "3N", 106, 14, 200},
        {"3C is natural without the convention", {}, {hearts, "", "J543.T9.J543.543", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "3C", -1, -1, -999,
         [](const Rated& r) { EXPECT_GE(r.shown.MinPoints, 5); }},
        {"nor after an overcall", SecondNegativeOn, {hearts, "", "J543.T9.J543.543", ""},
         {"2C", "P", "2D", "P", "2H", "2S"}, 156, "3C", -1, -1, -999,
         [](const Rated& r) { EXPECT_GE(r.shown.MinPoints, 5); }},
        {"nor after the left-hand opponent came in", SecondNegativeOn, {clubs, "", weak, ""},
         {"2C", "P", "2D", "2H", "3C", "P"}, 156, "3D", -1, -1, -999,
         [](const Rated& r) { EXPECT_GE(r.shown.MinPoints, 5); }},
        {"2NT is natural and balanced", SecondNegativeOn, {hearts, "", "J543.T9.QJ54.K43", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "2N", 116, 0, 35,
         [](const Rated& r) {
             // Four spades at most and two clubs at least are the marks of a balanced hand;
             // South's 4-2-4-3 fits both.
             EXPECT_EQ(r.shown.MaxLength[Spades], 4);
             EXPECT_EQ(r.shown.MinLength[Clubs], 2);
         }},
        {"3NT caps the points", SecondNegativeOn, {hearts, "", "J543.T9.QJ54.K43", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "3N", 116, 0, 35,
         [](const Rated& r) { EXPECT_EQ(r.shown.MaxPoints, 10); }},
        {"4NT is left to the ace ask", SecondNegativeOn, {hearts, "", "J543.T9.QJ54.K43", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "4N", 28, 0, 0},
        {"the raise", SecondNegativeOn, {hearts, "", "J543.T94.QJ54.K4", ""}, {"2C", "P", "2D", "P", "2H", "P"}, 156,
         "3H", 68, 0, 54,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.AgreedStrain, Hearts);
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             // One point above the second negative's maximum of four, so the opener can tell the
             // raise from the weak hand.
             EXPECT_EQ(r.shown.MinPoints, 5);
         }},
        {"the jump raise shows three points more than before", SecondNegativeOn,
         {hearts, "", "J543.T94.QJ54.K4", ""}, {"2C", "P", "2D", "P", "2H", "P"}, 156, "4H", 68, 0, 54,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 3); }},
        {"no double jump raise", SecondNegativeOn, {hearts, "", "J543.T94.QJ54.K4", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "5H", 68, 0, -100},
        {"a jump in a new suit", SecondNegativeOn, {hearts, "", "J5.T9.J54.KJ7654", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "4C", 108, 0, 28,
         [](const Rated& r) {
             // Clubs could be bid at the three level, so 4C is a jump. It promises four clubs
             // though South holds six.
             EXPECT_EQ(r.shown.MinLength[Clubs], 4);
             EXPECT_EQ(r.shown.MinPoints, 4);
         }},
        {"a new suit shows five points at least", SecondNegativeOn, {hearts, "", "JT9543.T9.J54.K4", ""},
         {"2C", "P", "2D", "P", "2H", "P"}, 156, "2S", -1, -1, -999,
         [](const Rated& r) { EXPECT_GE(r.shown.MinPoints, 5); }},
    });
}

// The rows share one auction, in which North's 3H skips 2H and sets hearts as trumps; only South's
// hand and the candidate change.
TEST(TwoClubsSecondCall, AfterTheOpenersJumpRebid) {
    // North lacks the aces of spades and diamonds, so South's spade ace in the cue bid row is news
    // to him.
    const std::string N = "KQJ.AKQJ32.K2.A2";
    const std::vector<std::string> jump{"2C", "P", "2D", "P", "3H", "P"};
    RunFollowUpCases({
        {"game in the trumps", {}, {N, "", "A543.T9.QJ54.543", ""}, jump, 157, "4H", 68, 0, 10,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Hearts], 2); }},
        {"a singleton trump overstates by one", {}, {N, "", "A543.T.QJ654.543", ""}, jump, 157, "4H", 68, 0, 1,
         [](const Rated& r) { EXPECT_EQ(r.shown.OverstatedSuit, Hearts); }},
        {"above game the raise shows three trumps and values", {}, {N, "", "A543.T9.QJ54.543", ""}, jump, 157, "5H",
         68, 0, 20,
         [](const Rated& r) {
             // The bid promises three trumps although South holds only T9; the row still expects
             // 20 for it.
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             EXPECT_GT(r.shown.MinPoints, 0);
         }},
        {"3NT with a king and no ace", {}, {N, "", "T543.T9.QJ54.K43", ""}, jump, 157, "3N", 68, 0, 25,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Hearts], 2); }},
        {"3NT with an ace scores nothing", {}, {N, "", "A543.T9.QJ54.543", ""}, jump, 157, "3N", 68, 0, 0},
        {"a cue bid with the ace", {}, {N, "", "A543.T9.QJ54.543", ""}, jump, 157, "3S", -1, -1, 85,
         [](const Rated& r) {
             // The ace alone is worth the four points. With T543 in spades the same 3S scores
             // -100, and so does 4S with the ace, because it jumps past 3S.
             EXPECT_EQ(r.shown.MinPoints, 4);
             // By the usual count A543, T9 and QJ54 lose two each and 543 three, nine in all,
             // which is within this limit.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 10.0);
         }},
        {"not without it", {}, {N, "", "T543.T9.QJ54.K43", ""}, jump, 157, "3S", -1, -1, -100},
        {"no jump cue bid", {}, {N, "", "A543.T9.QJ54.543", ""}, jump, 157, "4S", -1, -1, -100},
    });
}

} // namespace
