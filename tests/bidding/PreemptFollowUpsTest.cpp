// Partner's preempt raised by quick tricks, and the answers to a Namyats
// four-level opening and to a 3NT that shows a long minor.
#include "FollowUpFixture.h"

namespace {

using namespace bidtest;

// South rates a raise of North's 3H with the cards held constant while vulnerability changes.
// A543.A5.K765.J54 appears three times: its two aces and a king make two and a half quick tricks
// by the usual count. That scores -100 at equal vulnerability, 10 when the preempt was made
// vulnerable against not, and -100 the other way round, so a change to the vulnerability allowance
// shows up here alone.
TEST(PreemptFollowUps, RaiseOfAPreempt) {
    // Seven hearts to the KQJ and nothing outside, so the aces and kings that decide the raise are
    // all South's. The trump-honours case uses a weaker suit instead, because there South holds
    // the KQ of hearts.
    const std::string N = "2.KQJ9876.432.32";
    const std::vector<std::string> opened{"3H", "P"};
    // Vulnerability 1: North-South vulnerable against not (unfavourable);
    // 2: the other way round.
    RunFollowUpCases({
        {"game with tricks to spare", {}, {N, "", "AK3.A5.AK65.7654", ""}, opened, 160, "4H", 89, 0, 10},
        {"two quick tricks too few", {}, {N, "", "A543.A5.J765.J54", ""}, opened, 160, "4H", 89, 0, -100},
        {"half a trick too few at equal vulnerability", {}, {N, "", "A543.A5.K765.J54", ""}, opened, 160, "4H", 89, 0,
         -100},
        {"enough when partner preempted vulnerable against not", {}, {N, "", "A543.A5.K765.J54", ""}, opened, 160,
         "4H", 89, 0, 10, nullptr, 1},
        {"not enough at favourable vulnerability", {}, {N, "", "A543.A5.K765.J54", ""}, opened, 160, "4H", 89, 0,
         -100, nullptr, 2},
        // Honours in partner's suit count a whole trick each.
        {"trump honours count in full", {}, {"2.JT98765.432.32", "", "A543.KQ.A765.J54", ""}, opened, 160, "4H", 89,
         0, 10},
        {"not beyond game short of slam", {}, {N, "", "AK3.A5.AK65.7654", ""}, opened, 160, "5H", 89, 0, -100},
        {"only partner's suit is rated", {}, {N, "", "AKQ543.A5.AK5.54", ""}, opened, 160, "4S", 28, 0, 0},
    });
}

// The 4C and 4D openings show hearts and spades, not the suit bid, so the completion is 4H or 4S
// even on a singleton. The refusals reuse the accepting hand with another call, and the two 4NT
// cases keep the call and change the hand.
TEST(PreemptFollowUps, NamyatsAndTheLongMinorThreeNotrump) {
    const std::vector<std::pair<std::string, std::string>> namyats{{"NAMY", "NAMYAT"}};
    // Eight solid hearts for the 4C opening, and seven solid diamonds for 3NT.
    const std::string fourClubs = "2.AKQJ9876.A32.2", threeNT = "2.32.AKQJ876.AK2";
    const std::vector<std::string> overFourClubs{"4C", "P"}, overThreeNT{"3N", "P"};
    // In the relay cases the call is 4C but the agreed strain must be partner's real minor:
    // diamonds opposite the first 3NT hand, clubs opposite the gambling one. Responder has a
    // singleton in that minor each time.
    RunFollowUpCases({
        {"4H completes partner's 4C", namyats, {fourClubs, "", "Q543.5.K765.J654", ""}, overFourClubs, 1, "4H", 164,
         0, 20,
         [](const Rated& r) {
             // Partner bid clubs, so these two fields prove that the suit shown, not the suit
             // named, is recorded as trumps.
             EXPECT_EQ(r.shown.AgreedStrain, Hearts);
             EXPECT_EQ(r.shown.FocusSuit, Hearts);
         }},
        {"not 5H", namyats, {fourClubs, "", "Q543.5.K765.J654", ""}, overFourClubs, 1, "5H", 164, 0, -100},
        {"4NT asks for aces with slam tricks", namyats, {fourClubs, "", "AK3.5.KQ65.76543", ""}, overFourClubs, 1,
         "4N", 5, -1, -999},
        {"but not without them", namyats, {fourClubs, "", "Q543.5.K765.J654", ""}, overFourClubs, 1, "4N", 28, 0, 0},
        {"4S completes partner's 4D", namyats, {"AKQJ9876.2.A32.2", "", "5.Q543.K765.J654", ""}, {"4D", "P"}, 1,
         "4S", 164, 0, 20, [](const Rated& r) { EXPECT_EQ(r.shown.AgreedStrain, Spades); }},
        {"4C asks partner to name the minor over 3NT", namyats, {threeNT, "", "KQ43.AJ54.5.QJ54", ""}, overThreeNT, 1,
         "4C", 164, 0, 20, [](const Rated& r) { EXPECT_EQ(r.shown.AgreedStrain, Diamonds); }},
        {"5C over 3NT is no relay", namyats, {threeNT, "", "KQ43.AJ54.5.QJ54", ""}, overThreeNT, 1, "5C", 164, 0,
         -100},
        {"the gambling 3NT in clubs", {{"NAMY", "GAMBLI"}}, {"2.32.AK2.AKQJ876", "", "KQ43.AJ54.QJ54.5", ""},
         overThreeNT, 1, "4C", 164, 0, 20, [](const Rated& r) { EXPECT_EQ(r.shown.AgreedStrain, Clubs); }},
    });
}

} // namespace
