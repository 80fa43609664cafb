// The conventional two-bids: the answers to a Flannery 2D and the opener's
// rebid, the Roman 2D with its relay and short-suit answers, and the
// intermediate two with its answers and the opener's rebid.
#include "FollowUpFixture.h"

namespace {

using namespace bidtest;

// The second entry of a pair is passed as text, so the point bounds 11 and 15 are strings too.
// Every case of both Flannery tests uses this table, so a change here moves the ground under the
// expected point limits in both.
const std::vector<std::pair<std::string, std::string>> Flannery{
    {"2DIS", "FLANNE"}, {"2DHL", "11"}, {"2DHH", "15"}};
// Suits run spades, hearts, diamonds, clubs: four spades, five hearts, 2-2 in the minors and 13
// high-card points, inside the 11 to 15 set above and at the top of the minimum half that the
// opener's 3H rebid shows.
const std::string FlanneryHand = "AQ43.KJ976.32.K2";

// North has opened 2D and each row rates one possible call for South. Neighbouring rows change few
// cards, so the expected score isolates one condition: 13 points with five diamonds give 2NT a 5,
// while the same shape with 10 points gives -100.
TEST(ConventionalTwoFollowUps, AnswersToFlannery) {
    const std::string N = FlanneryHand;
    // Two calls bring the turn to South, the third hand in each row. A list of another length
    // would have a different hand rated.
    const std::vector<std::string> opened{"2D", "P"};
    // After the calls, a row gives the meaning of partner's last call, the call to rate, then the
    // expected meaning, a further number and the score. The 147 expected for 2NT here is the
    // partner meaning fed to the opener's rebid test, so the two must change together. Meaning 28
    // stands for a call that no rule explains, as with 5C in the last row.
    RunFollowUpCases({
        {"2NT asks with a major fit", Flannery, {N, "", "KJ52.Q8.AQJ4.A54", ""}, opened, 146, "2N", 147, 0, 50,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 11); }},
        {"2NT without a fit needs a five-card minor and 13 points", Flannery, {N, "", "KJ5.Q8.AJ954.Q54", ""},
         opened, 146, "2N", 147, 0, 5},
        {"no 2NT without a fit on 12 points or fewer", Flannery, {N, "", "J52.Q8.AJ954.Q54", ""}, opened, 146, "2N",
         147, 0, -100},
        {"3NT with no short suit", Flannery, {N, "", "KJ5.Q8.AQJ54.A54", ""}, opened, 146, "3N", 89, 0, 100,
         [](const Rated& r) {
             // The hand has 4 + 2 + 7 + 4 = 17 points, in the middle of the 16 to 18 shown.
             EXPECT_EQ(r.shown.MinPoints, 16);
             EXPECT_EQ(r.shown.MaxPoints, 18);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 5.8);
             EXPECT_DOUBLE_EQ(r.shown.MinLosers, 4.5);
             // 3NT denies a fit for either major: opposite five hearts and four spades, at most
             // two hearts and three spades leave seven cards in each.
             EXPECT_EQ(r.shown.MaxLength[Hearts], 2);
             EXPECT_EQ(r.shown.MaxLength[Spades], 3);
         }},
        {"no 3NT with a singleton", Flannery, {N, "", "KJ5.8.AQJ54.AQ54", ""}, opened, 146, "3N", 89, 0, -100},
        {"4NT asks for aces", Flannery, {N, "", "KJ5.Q8.AQJ54.A54", ""}, opened, 146, "4N", 5, -1, -999},
        {"2H to play with three hearts", Flannery, {N, "", "J52.Q85.AJ954.Q5", ""}, opened, 146, "2H", 89, 0, 11,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinPoints, 0);
             // The ceiling of 10 stops just below the 11 that 2NT and the invitational raise
             // promise, so a sign-off cannot be taken for an invitation. The hand rated holds
             // exactly 10.
             EXPECT_EQ(r.shown.MaxPoints, 10);
         }},
        {"2S to play with four spades and fewer hearts", Flannery, {N, "", "KJ52.8.AJ954.Q54", ""}, opened, 146,
         "2S", 89, 0, 12, [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Spades], 1); }},
        {"2S with three spades scores by length", Flannery, {N, "", "KJ5.Q85.AJ954.Q5", ""}, opened, 146, "2S", 89,
         0, 6},
        {"the invitational major raise", Flannery, {N, "", "K52.Q85.AJ94.Q54", ""}, opened, 146, "3H", 68, 0, 12,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.FocusSuit, Hearts);
             // Three are enough, since the opener has five hearts and the side then holds eight.
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             EXPECT_EQ(r.shown.MinPoints, 11);
             // The hand has 12 points. The next case swaps the queen and jack between the minors,
             // which keeps the points and shape but makes AQ in diamonds, and the score goes from
             // 12 to 60.
             EXPECT_EQ(r.shown.MaxPoints, 14);
         }},
        {"a minor tenace makes the raise attractive", Flannery, {N, "", "K52.Q85.AQ94.J54", ""}, opened, 146, "3H",
         68, 0, 60},
        {"4C shows hearts for game", Flannery, {N, "", "K52.Q85.AJ94.Q54", ""}, opened, 146, "4C", 147, 0, 42,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             // The hand is the 12-point one of the 3H case, yet 4C still scores 42. The missing
             // points do not lower the score compared here; the demand for 15 is recorded in the
             // shown block.
             EXPECT_EQ(r.shown.MinPoints, 15);
         }},
        {"4D shows four spades", Flannery, {N, "", "KJ52.8.AJ954.Q54", ""}, opened, 146, "4D", 147, 0, 42,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Spades], 4); }},
        {"3C is natural", Flannery, {N, "", "J5.Q8.J54.AQJ954", ""}, opened, 146, "3C", 147, 0, 7,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 5); }},
        {"nothing above the four level", Flannery, {N, "", "J5.Q8.J54.AQJ954", ""}, opened, 146, "5C", 28, 0, 0},
    });
}

// These rows rate North's second call. Most follow the 2NT ask, where the rebid describes the
// minors or the strength; the later ones follow 4C, 4D or 3C, where it completes or judges what
// South showed.
TEST(ConventionalTwoFollowUps, FlanneryOpenersRebid) {
    const std::string S = "KJ52.Q85.AK.Q543";
    const std::vector<std::string> ask{"2D", "P", "2N", "P"};
    // Four spades and five hearts are common to these hands, so the four remaining cards make the
    // difference: 2-2, a void with four cards in the other minor, or a singleton diamond with
    // three clubs. A dash writes a void.
    const std::string twoTwo = FlanneryHand, clubs = "AQ43.KJ976.-.JT98", diamonds = "AQ43.KJ976.T987.-",
                      threeClubs = "AQ43.KJ976.T.J98";
    // The answers 2NT, 3C, 4C and 4D share meaning 147, so the meaning alone cannot tell the
    // opener what was asked; the call list has to. 4H is unexplained after 2NT (28, score 0) but
    // completes the transfer after 4C (68, score 100).
    RunFollowUpCases({
        {"3H: a minimum with both minors doubletons", Flannery, {twoTwo, "", S, ""}, ask, 147, "3H", 108, 0, 0,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Clubs], 2);
             // Equal minimum and maximum fix the length: nine cards in the majors and two clubs
             // leave two diamonds.
             EXPECT_EQ(r.shown.MaxLength[Clubs], 2);
             EXPECT_EQ(r.shown.MaxLength[Diamonds], 2);
             // The opening's 11 to 15 is split here, 3H taking up to 13 and 3S from 14. Both score
             // 0 on the same 13-point hand, so it is the points shown that separate them, not the
             // score.
             EXPECT_EQ(r.shown.MaxPoints, 13);
         }},
        {"3S: a maximum", Flannery, {twoTwo, "", S, ""}, ask, 147, "3S", 108, 0, 0,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 14); }},
        {"3C: three clubs", Flannery, {threeClubs, "", S, ""}, ask, 147, "3C", 108, 0, 0,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 3); }},
        // The void is in the other minor; the majors keep what the opening
        // showed.
        {"4C: four clubs and no diamond", Flannery, {clubs, "", S, ""}, ask, 147, "4C", 108, 0, 0,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Clubs], 4);
             EXPECT_EQ(r.shown.MaxLength[Clubs], 4);
             // The suits must add up to 13: four spades, five hearts and four clubs leave no room
             // for a diamond.
             EXPECT_EQ(r.shown.MaxLength[Diamonds], 0);
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
             EXPECT_EQ(r.shown.MaxLength[Spades], 4);
         }},
        {"4D: four diamonds and no club", Flannery, {diamonds, "", S, ""}, ask, 147, "4D", 108, 0, 0,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Diamonds], 4);
             EXPECT_EQ(r.shown.MaxLength[Clubs], 0);
             EXPECT_EQ(r.shown.MinLength[Hearts], 5);
         }},
        {"no 3NT answer", Flannery, {twoTwo, "", S, ""}, ask, 147, "3N", 28, 0, 0},
        {"no jump to game in a major", Flannery, {twoTwo, "", S, ""}, ask, 147, "4H", 28, 0, 0},
        // Partner's 4C and 4D ask for the major above them.
        {"4C is completed to 4H", Flannery, {twoTwo, "", "K52.Q85.AJ94.Q54", ""}, {"2D", "P", "4C", "P"}, 147,
         "4H", 68, 0, 100},
        {"and not to 4S", Flannery, {twoTwo, "", "K52.Q85.AJ94.Q54", ""}, {"2D", "P", "4C", "P"}, 147, "4S", 68, 0,
         0},
        {"4D is completed to 4S", Flannery, {twoTwo, "", "KJ52.8.AJ954.Q54", ""}, {"2D", "P", "4D", "P"}, 147, "4S",
         68, 0, 100},
        {"3NT over 3C with a club honour", Flannery, {twoTwo, "", "J5.Q8.J54.AQJ954", ""}, {"2D", "P", "3C", "P"},
         147, "3N", 89, 0, 100,
         [](const Rated& r) {
             // The stopper is the king in K2. The next case turns it into T2 with the shape
             // unchanged, and the score drops from 100 to -100.
             EXPECT_EQ(r.shown.Stopper[Clubs], 1);
             EXPECT_EQ(r.shown.MinLength[Clubs], 1);
         }},
        {"no 3NT over 3C without one", Flannery, {"AQ43.KJ976.32.T2", "", "J5.Q8.J54.AQJ954", ""},
         {"2D", "P", "3C", "P"}, 147, "3N", 89, 0, -100},
        {"3H to play over 3C", Flannery, {twoTwo, "", "J5.Q8.J54.AQJ954", ""}, {"2D", "P", "3C", "P"}, 147, "3H",
         89, 0, 50},
        {"other calls score at most 1", Flannery, {"AQ43.KJ976.AQJ.2", "", "J5.Q8.654.AKQJ54", ""},
         {"2D", "P", "3C", "P"}, 147, "4C", -1, -1, -999,
         [](const Rated& r) { EXPECT_LE(r.score, 1); }},
    });
}

const std::vector<std::pair<std::string, std::string>> Roman{{"2DIS", "ROMAN "}, {"2DHL", "11"}, {"2DHH", "15"}};
// The extra setting changes which suit the answer names. The meanings stay 149 for the relay and
// 120 for the answer; the number after them tells the versions apart, 108 and 109 without the
// setting, 137 and 138 with it.
const std::vector<std::pair<std::string, std::string>> RomanSuitBelow{
    {"2DIS", "ROMAN "}, {"2DHL", "11"}, {"2DHH", "15"}, {"2D2N", "SUIT B"}};
// A 4-4-4-1 hand with the singleton in clubs and 15 points, the top of the range.
const std::string RomanHand = "AQ43.KJ97.KQ98.2";

TEST(ConventionalTwoFollowUps, RomanTwoDiamonds) {
    const std::string N = RomanHand;
    // The first list puts South on turn, the second North, whose partner meaning is then the 149
    // that the relay produced.
    const std::vector<std::string> opened{"2D", "P"}, relay{"2D", "P", "2N", "P"};
    const std::string relayHand = "KJ52.AQ8.A54.A54";
    RunFollowUpCases({
        {"the 2NT relay", Roman, {N, "", relayHand, ""}, opened, 148, "2N", 149, 108, 10,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 11); }},
        {"the relay asking for the suit below the short one", RomanSuitBelow, {N, "", relayHand, ""}, opened, 148,
         "2N", 149, 137, 10},
        {"a major to play", Roman, {N, "", "J52.Q8654.J54.K5", ""}, opened, 148, "2H", 108, 0, 5,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MaxPoints, 10);
             // Three hearts are enough to play there, as the opener has four cards in each suit
             // but the short one.
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
         }},
        {"3C needs five clubs", Roman, {N, "", "J5.Q8.J54.AKQ543", ""}, opened, 148, "3C", 108, 0, 6,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 5); }},
        {"nothing above 3C", Roman, {N, "", "J5.Q8.AJ5432.K54", ""}, opened, 148, "3D", 28, 0, 0},
        {"over an overcall a new suit scores at most 1", Roman, {N, "", "J5.Q8.J54.AKQ543", ""}, {"2D", "2S"}, 148,
         "3C", -1, -1, -999, [](const Rated& r) { EXPECT_LE(r.score, 1); }},
        {"the answer names the short suit", Roman, {N, "", relayHand, ""}, relay, 149, "3C", 120, 109, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MaxLength[Clubs], 1);
             EXPECT_EQ(r.shown.MinLength[Diamonds], 4);
             // Diamonds may be five because clubs may be void: 4-4-5-0 makes 13 cards, as 4-4-4-1
             // does with a singleton. The majors stay at four.
             EXPECT_EQ(r.shown.MaxLength[Diamonds], 5);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 4);
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
         }},
        {"with suit below short, 3C shows short diamonds", RomanSuitBelow, {N, "", relayHand, ""}, relay, 149, "3C",
         120, 138, 100,
         [](const Rated& r) {
             // North actually holds four diamonds and a singleton club, yet the call scores 100.
             // The case tests what 3C shows under this setting, not whether it suits the hand.
             EXPECT_EQ(r.shown.MaxLength[Diamonds], 1);
             EXPECT_EQ(r.shown.MinLength[Clubs], 4);
         }},
        // Round the suits: the suit below short clubs is spades.
        {"and 3S shows short clubs", RomanSuitBelow, {N, "", relayHand, ""}, relay, 149, "3S", 120, 138, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MaxLength[Clubs], 1);
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
             EXPECT_EQ(r.shown.MaxLength[Spades], 4);
         }},
        {"no notrump answer", Roman, {N, "", relayHand, ""}, relay, 149, "3N", 28, 0, 0},
        {"no jump answer", Roman, {N, "", relayHand, ""}, relay, 149, "4C", 120, 109, -100},
    });
}

const std::vector<std::pair<std::string, std::string>> Intermediate{
    {"2HIS", "INTERM"}, {"2HHL", "12"}, {"2HHH", "16"}};
const std::string IntermediateHand = "A2.AKQJ76.K32.32";

// South's answers come first, split by aces and quick tricks into constructive calls and the
// negative, meaning 153. The later rows start from 2NT as that negative and rate the opener's
// rebid.
TEST(ConventionalTwoFollowUps, IntermediateTwo) {
    const std::string N = IntermediateHand;
    const std::vector<std::string> opened{"2H", "P"}, relay{"2H", "P", "2N", "P"};
    // Seven points and no ace. The constructive 2S hand differs by one card, the ace of diamonds
    // for the jack, and that card changes 2S from the negative (153) to a natural suit (108).
    const std::string weak = "KQ543.T5.J54.J54";
    RunFollowUpCases({
        {"the three-level raise with an ace", Intermediate, {N, "", "K543.T54.A54.J54", ""}, opened, 142, "3H", 68, 0,
         100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             // The hand has 8 points with an ace. The next one has 9 without an ace and jumps to
             // 4H instead, so the ace decides between the raises, not the point count.
             EXPECT_EQ(r.shown.MinPoints, 6);
         }},
        {"the jump to game without one", Intermediate, {N, "", "K543.T54.Q54.KJ4", ""}, opened, 142, "4H", 68, 0,
         100},
        {"without an ace the three-level raise becomes the negative", Intermediate, {N, "", "K543.T54.Q54.KJ4", ""},
         opened, 142, "3H", 153, 0, -100},
        {"a new suit with quick tricks", Intermediate, {N, "", "KQ543.T5.A54.J54", ""}, opened, 142, "2S", 108, 0, 79,
         [](const Rated& r) {
             // Four spades are shown although the hand has five, so the opener may not count on a
             // five-card suit.
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
             EXPECT_EQ(r.shown.MinPoints, 7);
         }},
        {"a jump in a new suit is no constructive call", Intermediate, {N, "", "KQ543.T5.A54.J54", ""}, opened, 142,
         "3S", 153, 0, -100},
        {"without quick tricks 2S is the negative", Intermediate, {N, "", weak, ""}, opened, 142, "2S", 153, 0, 100},
        {"as is 2NT", Intermediate, {N, "", weak, ""}, opened, 142, "2N", 153, 0, 100},
        {"2NT is no negative with quick tricks", Intermediate, {N, "", "KQ543.T5.A54.J54", ""}, opened, 142, "2N",
         153, 0, -100},
        {"the opener's 3NT", Intermediate, {N, "", weak, ""}, relay, 153, "3N", 116, 0, 50,
         [](const Rated& r) {
             // North's two clubs and three diamonds meet both limits.
             EXPECT_EQ(r.shown.MaxLength[Clubs], 4);
             EXPECT_EQ(r.shown.MinLength[Diamonds], 2);
         }},
        {"the opener's 4NT asks for aces", Intermediate, {N, "", weak, ""}, relay, 153, "4N", 5, -1, -999},
        {"no 5NT", Intermediate, {N, "", weak, ""}, relay, 153, "5N", 28, 0, -100},
        {"a second suit scores by length", Intermediate, {N, "", weak, ""}, relay, 153, "3C", 108, 0, 20,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 4); }},
        {"a major second suit scores 20 more", Intermediate, {N, "", weak, ""}, relay, 153, "3S", 108, 0, 37},
        {"the suit repeated at the three level", Intermediate, {N, "", weak, ""}, relay, 153, "3H", 108, 0, 1},
        {"game in the suit needs few losers", Intermediate, {N, "", weak, ""}, relay, 153, "4H", 108, 0, -100,
         [](const Rated& r) { EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 3.0); }},
        {"game with them", Intermediate, {"A.AKQJT76.AKQ.32", "", "KQ543.95.J54.J54", ""}, relay, 153, "4H", 108, 0,
         20},
        {"no slam opposite the negative", Intermediate, {"A.AKQJT76.AKQ.32", "", "KQ543.95.J54.J54", ""}, relay,
         153, "6H", 108, 0, -100},
        {"not above game short of slam", Intermediate, {N, "", weak, ""}, relay, 153, "5H", 108, 0, -100},
    });
}

} // namespace
