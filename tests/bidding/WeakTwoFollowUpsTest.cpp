// Partner's weak two: the responder's raises, 2NT in its three forms, 3NT
// and new suits; the opener's rebid after a forcing 2NT or a new suit; the
// Ogust answers and the responder's call after them.
#include "FollowUpFixture.h"

namespace {

using namespace bidtest;

// Suits run spades, hearts, diamonds, clubs, so this is six hearts to the king and jack with 7
// high-card points. Of the three top hearts it holds only the king, which makes it the "poor suit"
// of the Ogust tests. The responder tests use it as North's hand too, so changing its hearts or
// its points moves expectations in several tables.
const std::string WeakTwoHearts = "K2.KJ9876.432.32";
// The card entry under code 2H2N picks the form of the 2NT response. The rows below also give that
// code NON-FO and FEATUR, and rows with no entry expect the forcing form.
const std::vector<std::pair<std::string, std::string>> Ogust{{"2H2N", "OGUST"}};

// The number before the call being rated is the meaning of partner's last call, and the number
// after it is the meaning expected for the new one. The tests chain through these: the 143 and 144
// expected here for 2NT are the inputs of the two tests on the opener's answers, and the 145
// expected there is the input of the last test. A changed meaning must be changed in each place.
TEST(WeakTwoFollowUps, ResponderToAWeakTwo) {
    // North's hand stays the same in nearly all rows; South's hand, the card entries and the
    // auction vary. Many rows come in pairs, with one South hand offered both a bid that fits and
    // one that must score -100, so that a rule which accepts too much fails as well.
    const std::string N = WeakTwoHearts;
    RunFollowUpCases({
        // The raise goes as high as the losing tricks allow.
        {"a simple raise shows two trumps and a loser range", {}, {N, "", "AQ54.Q54.AK65.J4", ""}, {"2H", "P"}, 141,
         "3H", 143, 0, 40,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinLength[Hearts], 2);
             // The raise and the jump to game share the bound of 6.5 losers: 3H shows 6.5 to 7.5,
             // and 4H below shows at most 6.5. Moving one bound without the other would open a gap
             // or an overlap between the two raises.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 7.5);
             EXPECT_DOUBLE_EQ(r.shown.MinLosers, 6.5);
         }},
        {"too many losers for game", {}, {N, "", "AQ54.Q54.AK65.J4", ""}, {"2H", "P"}, 141, "4H", 143, 0, -100},
        {"too many losers for any raise", {}, {N, "", "A43.Q54.QT765.J4", ""}, {"2H", "P"}, 141, "3H", 143, 0, -100},
        {"the jump to game shows three trumps and no lower loser bound", {}, {N, "", "AQ54.Q54.KQ765.A", ""},
         {"2H", "P"}, 141, "4H", 143, 0, 40,
         [](const Rated& r) {
             // Each level of raise shows one trump more: two for 3H, three for 4H and four for 5H.
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 6.5);
             // Zero means that nothing is promised at the lower end, so partner cannot rule out a
             // much stronger hand behind the jump to game.
             EXPECT_DOUBLE_EQ(r.shown.MinLosers, 0.0);
         }},
        {"a five-level major raise scores -1", {}, {N, "", "AQ54.Q54.KQ765.A", ""}, {"2H", "P"}, 141, "5H", 143, 0,
         -1, [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Hearts], 4); }},
        {"no slam on a game hand", {}, {N, "", "AQ54.Q54.KQ765.A", ""}, {"2H", "P"}, 141, "6H", 143, 0, -100},
        {"no raise on a small doubleton", {}, {N, "", "AQ43.54.AKQ65.AQ", ""}, {"2H", "P"}, 141, "3H", 143, 0, -100},
        {"over an overcall the three-level raise shows 11-14", {}, {N, "", "AQ54.Q54.AK65.J4", ""}, {"2H", "2S"},
         141, "3H", 143, 0, 40,
         [](const Rated& r) {
             // After the 2S overcall the same South hand and the same 3H bid are described by a
             // point range, where the undisturbed raise above is checked by its losers. The rating
             // stays at 40.
             EXPECT_EQ(r.shown.MinPoints, 11);
             EXPECT_EQ(r.shown.MaxPoints, 14);
         }},
        {"Ogust 2NT with support", Ogust, {N, "", "AQ43.Q54.KQ76.J4", ""}, {"2H", "P"}, 141, "2N", 144, 78, 10,
         [](const Rated& r) {
             // The hand has exactly 14 high-card points (6 in spades, 2 in hearts, 5 in diamonds,
             // 1 in clubs), so it sits on the minimum shown.
             EXPECT_EQ(r.shown.MinPoints, 14);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 7.5);
             EXPECT_EQ(r.shown.MinLength[Hearts], 2);
             EXPECT_FALSE(r.shown.PointsAndLosers);
         }},
        {"Ogust 2NT with a doubleton scores 0 and shows 16", Ogust, {N, "", "AQ43.Q5.KQ765.J4", ""}, {"2H", "P"},
         141, "2N", 144, 78, 0,
         [](const Rated& r) {
             // With Q5 in place of Q54 the call promises more to make up for the missing trump:
             // the minimum goes from 14 to 16 points and the loser limit from 7.5 to 6.5. The
             // rating falls from 10 to 0, so other calls can more easily outrank it.
             EXPECT_EQ(r.shown.MinPoints, 16);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 6.5);
         }},
        {"a forcing 2NT over a weak two that is not sound", {}, {N, "", "AQ43.Q54.KQ76.J4", ""}, {"2H", "P"}, 141,
         "2N", 143, 0, 50,
         [](const Rated& r) {
             // This is the South hand of the Ogust row with the card entry left out. Only the card
             // differs, yet the meaning becomes 143 instead of 144 and the rating 50 instead of
             // 10.
             EXPECT_EQ(r.shown.MinPoints, 14);
             EXPECT_EQ(r.shown.MinLength[Clubs], 2);
             EXPECT_EQ(r.shown.MaxLength[Spades], 5);
         }},
        {"the forcing 2NT over a sound weak two scores 0", {{"2HSN", "X"}}, {N, "", "AQ43.Q54.KQ76.J4", ""},
         {"2H", "P"}, 141, "2N", 143, 0, 0},
        {"a natural 2NT when new suits are not forcing", {{"2H2N", "NON-FO"}}, {N, "", "AQ43.Q5.KQ76.J54", ""},
         {"2H", "P"}, 141, "2N", 116, 0, -999,
         [](const Rated& r) {
             // The hand counts 6 + 2 + 5 + 1 = 14 points, the bottom of the 14 to 19 shown. Unlike
             // the forcing form, this one has an upper limit, which lets partner judge whether to
             // go on.
             EXPECT_EQ(r.shown.MinPoints, 14);
             EXPECT_EQ(r.shown.MaxPoints, 19);
             // The limit on partner's suit depends on which suit was opened: two hearts at most
             // here, but three diamonds in the next row, where the opening was 2D.
             EXPECT_EQ(r.shown.MaxLength[Hearts], 2);
             EXPECT_EQ(r.shown.Stopper[Spades], 1);
         }},
        {"the natural 2NT over a weak 2D allows three diamonds", {{"2D2N", "NON-FO"}},
         {"K2.32.KJ9876.432", "", "AQ43.QJ5.Q5.KJ65", ""}, {"2D", "P"}, 141, "2N", 116, 0, -999,
         [](const Rated& r) { EXPECT_EQ(r.shown.MaxLength[Diamonds], 3); }},
        {"3NT with a top heart", {}, {N, "", "AQ4.A3.AKJ65.Q54", ""}, {"2H", "P"}, 141, "3N", 89, 0, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinPoints, 15);
             // A limit of 5.1 rather than 5 leaves a little room above a count of exactly five
             // losers, while five and a half is already outside it.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 5.1);
             EXPECT_EQ(r.shown.MinLength[Hearts], 1);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 2);
         }},
        {"no 3NT without a heart honour, many losers and few points", {}, {N, "", "AQ4.Q5.QJ965.Q54", ""},
         {"2H", "P"}, 141, "3N", 89, 0, -100},
        {"4NT asks for aces", {}, {N, "", "AQJ4.A5.AKJ65.Q4", ""}, {"2H", "P"}, 141, "4N", 5, -1, -999},
        {"a new suit with a good six-card suit", {}, {N, "", "AQJ765.5.K65.A54", ""}, {"2H", "P"}, 141, "2S", 143,
         0, 60,
         [](const Rated& r) {
             // Five spades are promised although the hand has six. The quality of the suit matters
             // as well as its length: the later row with six spades to the ten is rejected with
             // -100.
             EXPECT_EQ(r.shown.MinLength[Spades], 5);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 2);
             EXPECT_EQ(r.shown.MinPoints, 16);
         }},
        {"a new suit holding a doubleton in partner's major scores 20", {}, {N, "", "AQJ765.54.K65.A4", ""},
         {"2H", "P"}, 141, "2S", 143, 0, 20},
        {"no new suit without honours", {}, {N, "", "T98765.5.K65.AK4", ""}, {"2H", "P"}, 141, "2S", 143, 0, -100},
        {"a five-card minor scores -1", {}, {N, "", "A54.5.K765.AKJ54", ""}, {"2H", "P"}, 141, "3C", 143, 0, -1},
        {"over a sound weak two a new suit is constructive", {{"2HSN", "X"}}, {N, "", "AQJ765.5.K65.A54", ""},
         {"2H", "P"}, 141, "2S", 143, 49, 60,
         [](const Rated& r) {
             // The hand and the bid are those of the first 2S row; only the 2HSN entry is new. It
             // lowers the minimum from 16 points to 10 and the heart limit from two to one, while
             // the rating stays at 60.
             EXPECT_EQ(r.shown.MinPoints, 10);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 1);
         }},
        {"a jump in a new suit over a weak two that is not sound", {}, {N, "", "AQJ765.5.K65.A54", ""}, {"2H", "P"},
         141, "3S", 143, 0, -100},
        {"no new suit at the five level", {{"2HSN", "X"}}, {N, "", "A54.5.K65.AKJ654", ""}, {"2H", "P"}, 141, "5C",
         143, -1, -100},
        {"no new suit over an overcall", {{"2HSN", "X"}}, {N, "", "A54.5.K65.AKJ654", ""}, {"2H", "2S"}, 141, "3C",
         143, -1, -100},
    });
}

// Two kinds of negative result must be kept apart. A row with -100 expects the call to be
// considered and turned down, while a row ending in 28, 0, 0 expects the call to be left unrated,
// as after a jump, an overcall or partner's raise.
TEST(WeakTwoFollowUps, OpenersRebid) {
    const std::vector<std::string> forcing{"2H", "P", "2N", "P"};
    // South's hand only has to make the forcing 2NT plausible; what decides the ratings is North's
    // suit. AKQ976 counts 4 + 3 + 2 = 9 points and allows 3NT, while KQJ976 counts 6 and does not.
    const std::string S = "QJ43.54.AKQ5.KQJ";
    RunFollowUpCases({
        {"3NT with a solid heart suit", {}, {"K2.AKQ976.432.32", "", S, ""}, forcing, 143, "3N", 116, 0, 50},
        {"no 3NT with fewer than nine points in hearts", {}, {"K2.KQJ976.432.32", "", S, ""}, forcing, 143, "3N",
         116, 0, -100},
        {"the weak two repeated", {}, {"K2.KQJ976.432.32", "", S, ""}, forcing, 143, "3H", 108, 0, 3},
        {"a feature below the suit shows a stopper and a maximum", {}, {"2.KQJ976.432.A32", "", S, ""}, forcing, 143,
         "3C", 108, 0, 4,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.Stopper[Clubs], 1);
             // North has 6 points in hearts and the ace of clubs, 10 in all, and so just reaches
             // the maximum shown. The next row repeats the hand with FEATUR on the card and
             // expects a lower minimum for the same bid.
             EXPECT_EQ(r.shown.MinPoints, 10);
         }},
        {"where the card asks for a feature it needs no maximum", {{"2H2N", "FEATUR"}},
         {"2.KQJ976.432.A32", "", S, ""}, forcing, 143, "3C", 108, 0, 4,
         [](const Rated& r) { EXPECT_LT(r.shown.MinPoints, 10); }},
        {"no feature above the suit", {}, {"A2.KQJ976.432.32", "", S, ""}, forcing, 143, "3S", 108, 0, -100},
        {"no jump after 2NT", {}, {"A2.KQJ976.432.32", "", S, ""}, forcing, 143, "4H", 28, 0, 0},
        {"the raise of partner's new suit", {}, {"2.KQJ976.432.A32", "", "AK4.54.K6.KQJ765", ""},
         {"2H", "P", "3C", "P"}, 143, "4C", 68, 0, 20,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinLength[Clubs], 3); }},
        {"the suit repeated over a new suit", {}, {"2.KQJ976.432.A32", "", "AK4.54.K6.KQJ765", ""},
         {"2H", "P", "3C", "P"}, 143, "3H", 97, 0, 0},
        {"a second suit below the weak two", {}, {"2.KQJ976.Q432.A3", "", "AK4.54.K6.KQJ765", ""},
         {"2H", "P", "3C", "P"}, 143, "3D", 108, 0, 4},
        {"no second suit above it", {}, {"Q432.KQJ976.2.A3", "", "AK5.54.K6.KQJ765", ""}, {"2H", "P", "3C", "P"},
         143, "3S", 108, 0, -100},
        {"a sound weak two raises with nine points", {{"2HSN", "X"}}, {"2.KQJ976.432.A32", "", "AK4.54.K6.KQJ765", ""},
         {"2H", "P", "3C", "P"}, 143, "4C", 68, 0, 20,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 9); }},
        {"and rates nothing else", {{"2HSN", "X"}}, {"2.KQJ976.432.A32", "", "AK4.54.K6.KQJ765", ""},
         {"2H", "P", "3C", "P"}, 143, "3H", 28, 0, 0},
        {"nothing after partner's raise", {}, {"2.KQJ976.432.A32", "", "AK3.54.KT765.J54", ""}, {"2H", "P", "3H", "P"},
         143, "4H", 28, 0, 0},
        {"nothing after an overcall", {}, {"K2.AKQ976.432.32", "", S, ""}, {"2H", "P", "2N", "3C"}, 143, "3N", 28, 0,
         0},
    });
}

// The rating answers only one question here, whether the suit is good or poor. The 7-point poor
// hand gets 100 for both 3C and 3H, and the good one 100 for both 3D and 3S. Minimum or maximum
// appears in the ranges shown, so those checks must stay beside the ratings.
TEST(WeakTwoFollowUps, OgustAnswers) {
    const std::vector<std::string> ask{"2H", "P", "2N", "P"};
    const std::string S = "AQJ4.54.AQJ5.KQJ";
    // The three hands differ in the top hearts they hold: the king alone, ace and queen, or ace,
    // king and queen. The jack in the first hand does not make its suit good.
    const std::string poorSuit = WeakTwoHearts, goodSuit = "32.AQ9876.K32.32", solid = "32.AKQ876.432.32";
    RunFollowUpCases({
        {"3C: a minimum with a poor suit", Ogust, {poorSuit, "", S, ""}, ask, 144, "3C", 145, 79, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MaxPoints, 9);
             // The minimum starts at 7.6 losers and the maximum below ends at 7.5, so a count in
             // half losers falls on one side only. The points do overlap: 9 belongs to both
             // answers.
             EXPECT_DOUBLE_EQ(r.shown.MinLosers, 7.6);
             EXPECT_TRUE(r.shown.HcpOnly);
         }},
        {"3D needs a good suit", Ogust, {poorSuit, "", S, ""}, ask, 144, "3D", 145, 80, -100},
        {"3C is not made with a good suit", Ogust, {goodSuit, "", S, ""}, ask, 144, "3C", 145, 79, -100},
        {"3D: a minimum with a good suit", Ogust, {goodSuit, "", S, ""}, ask, 144, "3D", 145, 80, 100},
        {"3H: a maximum with a poor suit", Ogust, {poorSuit, "", S, ""}, ask, 144, "3H", 145, 81, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinPoints, 9);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 7.5);
         }},
        {"3S: a maximum with a good suit", Ogust, {goodSuit, "", S, ""}, ask, 144, "3S", 145, 82, 100},
        {"3NT: the three top honours", Ogust, {solid, "", S, ""}, ask, 144, "3N", 145, 83, 100,
         [](const Rated& r) {
             EXPECT_EQ(r.shown.MinPoints, 10);
             // A limit of 7.4 shuts out a count of 7.5, which the other maximum answers still
             // admit.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 7.4);
         }},
        {"no 3NT with two of them", Ogust, {goodSuit, "", S, ""}, ask, 144, "3N", 145, 83, -100},
        {"nothing above 3NT", Ogust, {solid, "", S, ""}, ask, 144, "4H", 28, 0, 0},
        // The range is the opener's own weak two's, not another suit's.
        {"the maximum comes from the weak two's own range", {{"2H2N", "OGUST"}, {"2SHH", "15"}},
         {poorSuit, "", S, ""}, ask, 144, "3H", 145, 81, 100,
         [](const Rated& r) { EXPECT_EQ(r.shown.MinPoints, 9); }},
    });
}

TEST(WeakTwoFollowUps, ResponderAfterTheOgustAnswer) {
    // North holds the poor suit in every row, even where the auction contains the 3S answer that
    // shows a good one. The expected ratings follow what the answer showed and not the cards North
    // really has, because the responder cannot see them.
    const std::string N = WeakTwoHearts;
    // For 3NT the count must come to three. The poor answer stands for one top heart, so AQ5 gives
    // 1 + 2 = 3 and 543 gives 1 + 0. The good answer stands for two, so A54 gives 2 + 1 = 3, while
    // AQ5 gives four and is turned down.
    const std::vector<std::string> poor{"2H", "P", "2N", "P", "3C", "P"};
    const std::vector<std::string> good{"2H", "P", "2N", "P", "3S", "P"};
    RunFollowUpCases({
        // 3NT needs the three top honours of partner's suit between the two
        // hands: a poor suit has one of them, a good one two.
        {"3NT over a poor suit with two top hearts", Ogust, {N, "", "AQ43.AQ5.K65.A54", ""}, poor, 145, "3N", 89, 0,
         0},
        {"no 3NT over a poor suit without them", Ogust, {N, "", "AQ43.543.K65.AK4", ""}, poor, 145, "3N", 89, 0,
         -100},
        {"3NT over a good suit with one top heart", Ogust, {N, "", "AQ43.A54.K65.A54", ""}, good, 145, "3N", 89, 0,
         0},
        {"no 3NT over a good suit with two", Ogust, {N, "", "AQ43.AQ5.K65.A54", ""}, good, 145, "3N", 89, 0, -100},
        {"4NT asks for aces", Ogust, {N, "", "AQ43.AQ5.K65.A54", ""}, poor, 145, "4N", 5, -1, -999},
        {"the sign-off in partner's suit", Ogust, {N, "", "AQ43.Q54.KQ76.J4", ""}, poor, 145, "3H", 89, 0, 1},
        {"game in partner's suit", Ogust, {N, "", "AQ43.Q54.KQ76.J4", ""}, poor, 145, "4H", 89, 0, 50,
         [](const Rated& r) {
             // A minimum without the top honours: one loser fewer.
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 5.5);
             EXPECT_EQ(r.shown.MinLength[Hearts], 3);
             // South has 14 high-card points, fewer than the 19 shown, and still rates 50 for the
             // bid. The shown minimum is therefore not a bar that the high cards alone have to
             // clear.
             EXPECT_EQ(r.shown.MinPoints, 19);
             EXPECT_FALSE(r.shown.PointsAndLosers);
         }},
        {"a doubleton honour stands for three trumps", Ogust, {N, "", "AQ43.A5.KQ765.J4", ""}, poor, 145, "4H", 89,
         0, 50, [](const Rated& r) { EXPECT_EQ(r.shown.OverstatedSuit, Hearts); }},
        {"a strong side suit and four trumps allow one loser more", Ogust, {N, "", "AQJT54.Q543.AKQ.-", ""}, good,
         145, "4H", 89, 0, 50, [](const Rated& r) { EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 7.5); }},
        {"not above game short of slam", Ogust, {N, "", "AQ43.Q54.KQ76.J4", ""}, poor, 145, "5H", 89, 0, -100},
        // Partner's suit stands in for the trump ace when the bidder lacks
        // it: with three side aces only that ace can be missing.
        {"a small slam with three side aces", Ogust, {N, "", "AQJ654.54.A5.AQ4", ""}, good, 145, "6H", 89, 0, 50},
        {"no small slam with two aces missing", Ogust, {N, "", "AQJ654.54.K5.KQ4", ""}, good, 145, "6H", 89, 0,
         -100},
        {"no slam without a strong long suit", Ogust, {N, "", "AQ54.A54.A65.A54", ""}, good, 145, "6H", 89, 0,
         -100},
        {"a grand slam with all four aces", Ogust, {N, "", "AQJ654.A5.A65.AQ", ""}, good, 145, "7H", 89, 0, 50},
        {"another suit is not rated", Ogust, {N, "", "AQJ654.54.A5.AQ4", ""}, good, 145, "4S", 28, 0, 0},
    });
}

} // namespace
