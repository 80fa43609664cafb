// Opener's second call: the case table on partner's answer, and the rules of
// the natural rebids, the rebids after special answers, after a two-level
// response, game tries and the fourth suit, and after Swiss and splinter
// raises, rated in real positions.
#include "CompetitiveFixture.h"

#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace bidtest;

// Hands are written spades.hearts.diamonds.clubs, so this is a 2-5-4-2 hand with hearts as its
// long suit. It shares no card with Responder: each has honours where the other has gaps, such as
// A4 of spades facing KQJ65. Keep the two disjoint and at 13 cards when changing either.
const std::string Opener = "A4.AKJ63.KQ52.J4";
const std::string Responder = "KQJ65.Q9.A3.T852";

// North opened 1H and South answered 1S; North is to call, South's last call
// given the meaning under test.
void AfterPartnerAnswered(CompetitiveTable& t, int meaning) {
    // The empty strings stand for East and West, whose cards these tests do not specify. With
    // North as dealer, the four calls bring the turn back to North, the seat that must be on call
    // when the rebid is rated.
    t.Position({Opener, "", Responder, ""}, North, {"1H", "P", "1S", "P"});
    // This has to follow Position: the calls are made first, and then South's 1S is given the
    // wanted meaning whatever the auction itself would have made of it. That is how one auction
    // can serve nearly all the meanings in the table.
    t.Shows(South, meaning);
}

// Works in two passes. The first puts each listed meaning into a position and checks that its
// handler is among the raters ReBid reaches; the second walks through the meaning numbers and
// demands a row for those in RebidMeanings. A meaning newly added to that set therefore fails here
// until its handler is listed.
TEST(ReBid, EachPartnerAnswerReachesItsHandler) {
    // Pairs of partner's meaning and the name of the rater that must be reached. Several meanings
    // may share one handler, as 68 to 73, 86 and 89 share FindBid, but each meaning stands in one
    // row.
    const std::vector<std::pair<int, std::string>> rows{
        {2, "RebidByStrain"},
        {33, "RebidByStrain"},
        {76, "RebidByStrain"},
        {78, "RebidByStrain"},
        {106, "RebidByStrain"},
        {3, "RebidAfterResponsiveDouble"},
        {4, "RebidAfterWesternCue"},
        {23, "RebidAfterDrury"},
        {25, "RebidAfterDrury"},
        {24, "RebidAfterDruryFit"},
        {36, "RebidAfterEscapeRedouble"},
        {68, "FindBid"},
        {69, "FindBid"},
        {70, "FindBid"},
        {71, "FindBid"},
        {72, "FindBid"},
        {73, "FindBid"},
        {86, "FindBid"},
        {89, "FindBid"},
        {74, "OpenerAfterBergenSplinter"},
        {75, "RebidAfterTwoSuitedAdvance"},
        {77, "RebidAfterTwoOverOne"},
        {79, "RebidAfterMeaning79"},
        {80, "RebidAfterGameTry"},
        {81, "NewSuitOrRaise"},
        {82, "NewSuitOrRaise"},
        {83, "OpenerAfterSplinter"},
        {84, "OpenerAfterTransferNotrump"},
        {85, "RebidAfterJacoby2NT"},
        {87, "RebidAfterFourthSuit"},
        {88, "OpenerAfterSwiss"},
        {90, "AnswerLebensohlRelay"},
        {91, "RebidAfterStrongGameTry"},
        {92, "RebidAfterAdvance"},
    };
    std::set<int> covered;
    for (const auto& [meaning, handler] : rows) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        if (meaning == 83) {
            // After a suit opening the splinter goes on to the general
            // rater; opener's own rules are those over his 1NT.
            t.Position({Opener, "", Responder, ""}, North, {"1N", "P", "3S", "P"});
            t.Shows(South, meaning);
        } else {
            AfterPartnerAnswered(t, meaning);
        }
        // An ASSERT, since the check on the handler says nothing about this row if the meaning did
        // not arrive in PartnerMeaning. A failure ends the whole test, including the coverage loop
        // below.
        ASSERT_EQ(t.b.PartnerMeaning, meaning);
        // RatersReached yields the set of names met on the way, and the test asks for membership
        // alone. Other raters may be reached as well without failing the row.
        const auto raters = t.RatersReached("ReBid");
        EXPECT_TRUE(raters.count(handler)) << handler;
        // Recorded even when the expectation above has failed, because EXPECT lets the loop go on.
        // The coverage loop thus reports missing rows and not rows with a wrong handler.
        covered.insert(meaning);
    }
    // Every meaning the dispatch sends to the opener's rebid has its row.
    for (int m = 0; m < MeaningCount; ++m)
        if (RebidMeanings.Contains(m)) {
            EXPECT_TRUE(covered.count(m)) << "meaning " << m;
        }
}

TEST(ReBid, APartnerMeaningWithoutARowStopsWithTheLogicError) {
    // None of these has a row in the table above. Many lie right beside a meaning that does: 1
    // before 2, 5 after 4, 26 after 25, 67 before 68, 93 after 92 and 107 after 106, so a case
    // range that is one too wide would show up here.
    for (int meaning : {0, 1, 5, 26, 27, 67, 93, 107, 167}) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        // The position is first built with 76, a meaning that has a handler, and PartnerMeaning is
        // then overwritten directly. What the setup left elsewhere still belongs to an ordinary
        // auction, so the changed meaning is what leads to the error.
        AfterPartnerAnswered(t, 76);
        t.b.PartnerMeaning = meaning;
        try {
            t.RateWith(Bid("2H"), &Bidder::ReBid);
            // Reached only if ReBid returned normally. FAIL also returns from the test, so the
            // first meaning that does not throw ends the loop and the later ones are not tried.
            FAIL() << "no logic error";
        } catch (const LogicError& e) {
            // The routine name ties the error to the case table of ReBid itself; a LogicError
            // thrown by some other routine would be caught here too, but would fail on its name.
            EXPECT_EQ(e.Routine(), "ReBid");
        }
    }
}

// One candidate of the opener's second call, rated by the case table alone
// (before the fixed rules and the veto) in a real position.
struct RebidCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> card; // items set on both cards
    std::array<std::string, 4> hands;                      // N E S W
    int dealer;
    std::vector<std::string> calls; // made before the candidate
    // Put in place after the calls are made, so it replaces the meaning the auction gave partner's
    // last call. A row can thereby test a handler without the card settings that would lead to it.
    int partnerMeaning;             // what partner's last call is taken to show
    std::string candidate;
    int meaning;
    int alert; // -1: not checked
    int score; // -999: not checked
    // Receives the table as well as the result, because some expected ranges are computed from the
    // context, such as 26 - PartnerMin, and some effects show only there. A null function means no
    // further check.
    std::function<void(const Rated&, CompetitiveTable&)> check;
    // Adjusts the context before the candidate is rated.
    std::function<void(CompetitiveTable&)> setUp = nullptr;
};

// Takes each row through a fixed order: card items, position and calls, partner's meaning, the
// row's own setUp, then the rating. As setUp comes last before the rating, what it writes
// overrides what the earlier steps left. The expectations do not stop the run, so one wrong row
// does not hide the others.
void RunRebidCases(const std::vector<RebidCase>& cases) {
    for (const RebidCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each row, since rating can change the context as well as the result: the
        // notrump answer to a Western cue writes into PartnerShown. On a shared table that would
        // leak into the next row.
        CompetitiveTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Position(c.hands, c.dealer, c.calls);
        // Partner sits two seats on, and & 3 wraps round the table: from seat 3, 5 & 3 gives 1.
        // The seat is computed because the caller is not North in every row; in the Drury row six
        // calls from North put South on turn, with North as partner.
        const int partner = (t.deal.CurrentSeat + 2) & 3;
        t.Shows(partner, c.partnerMeaning);
        if (c.setUp) c.setUp(t);
        t.b.Tracing = true;
        const Rated r = t.RateWith(Bid(c.candidate), &Bidder::ReBid);
        EXPECT_EQ(r.meaning, c.meaning);
        if (c.alert >= 0) {
            EXPECT_EQ(r.alert, c.alert);
        }
        // The sentinel lies far outside the scores expected here. Unlike for the alert, "negative"
        // cannot mean "not checked", because -100, -200 and even -3 are real expected scores.
        if (c.score != -999) {
            EXPECT_EQ(r.score, c.score);
        }
        if (c.check) c.check(r, t);
    }
}

// Partner's shown first suit, as his earlier calls left it.
std::function<void(CompetitiveTable&)> PartnerFirstSuit(int suit) {
    // The suit is captured by value, so the returned function stays valid after this call has
    // ended. It must run after the position is built, which is why it is handed over as a setUp.
    return [=](CompetitiveTable& t) {
        // Both fields are set together, so that a rule reading partner's shown block and one
        // reading PartnerSuit see the same suit. With NoSuit, partner counts as having named none.
        t.b.PartnerShown.FirstSuit = static_cast<std::uint8_t>(suit);
        t.b.PartnerSuit = suit;
    };
}

TEST(OpenerRebids, NaturalRebids) {
    const std::string N1H = "A4.AKJ63.KQ52.J4"; // 17 HCP, five hearts
    const std::string N1S = "AKJ652.A4.K52.J4"; // six spades
    const std::string N1D = "A4.AKJ6.KQ952.J4"; // four hearts, five diamonds
    const std::string S1S = "KQJ65.Q9.A3.T852";
    // Rows that are "left undefined" expect meaning 28 and check neither score nor ranges. In the
    // others, the meaning before the candidate is partner's and the one after it is the
    // candidate's own: 76 and 78 differ only in what partner's 1NT showed, yet "2S" over 78
    // promises six cards where "2H" over 76 promises five.
    RunRebidCases({
        {"a new suit above the first past its game level is left undefined",
         {},
         {N1D, "", S1S, ""},
         North,
         {"1D", "P", "4S", "P"},
         76,
         "5H",
         28,
         -1,
         -999,
         nullptr},
        {"a jump of two above the four level is left undefined",
         {},
         {N1D, "", S1S, ""},
         North,
         {"1D", "P", "1S", "P"},
         76,
         "5H",
         28,
         -1,
         -999,
         nullptr},
        {"over a forcing 1NT with the right-hand opponent passing the own suit shows six",
         {},
         {N1S, "", "Q9.KT852.A93.T85", ""},
         North,
         {"1S", "P", "1N", "P"},
         78,
         "2S",
         97,
         -1,
         -999,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Spades], 6); }},
        {"over a natural 1NT the own suit again shows five",
         {},
         {"A4.AKJ652.K52.J4", "", "Q985.T8.A93.T852", ""},
         North,
         {"1H", "P", "1N", "P"},
         76,
         "2H",
         97,
         -1,
         -999,
         [](const Rated& r, CompetitiveTable&) {
             // The range belongs to the call and not to the cards: this hand holds six hearts, but
             // the rebid over a natural 1NT promises five.
             EXPECT_EQ(r.shown.MinLength[Hearts], 5);
             EXPECT_EQ(r.shown.MaxPoints, 15);
         }},
        {"a notrump rebid at the four level is left undefined",
         {},
         {N1H, "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "4N",
         28,
         -1,
         -999,
         nullptr},
        {"2NT by the opener of a major shows 16-19, balanced",
         {},
         {N1H, "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "2N",
         116,
         -1,
         32,
         [](const Rated& r, CompetitiveTable&) {
             // The length limits below describe the balanced shape. Spades stop at three because
             // partner bid them, and with four the opener has a raise instead.
             EXPECT_EQ(r.shown.MinPoints, 16);
             EXPECT_EQ(r.shown.MaxPoints, 19);
             EXPECT_EQ(r.shown.MaxLength[Clubs], 4);
             EXPECT_EQ(r.shown.MaxLength[Hearts], 6);
             EXPECT_EQ(r.shown.MaxLength[Spades], 3);
         }},
        {"3NT without the values for game and a long major is refused",
         {},
         {N1H, "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "3N",
         89,
         -1,
         -100,
         [](const Rated& r, CompetitiveTable& t) {
             // Game is counted as 26 points together, so opener must supply what partner's minimum
             // leaves over: with a PartnerMin of 6 that would be 20. The ranges are filled in
             // although the call scores -100; the score judges the hand, the ranges state what the
             // call would show.
             EXPECT_EQ(r.shown.MinPoints, 26 - t.b.PartnerMin);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 3.5);
         }},
        {"a single raise of partner's suit: four trumps, at most 15",
         {},
         {"A984.AKJ63.K52.4", "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "2S",
         68,
         -1,
         4 + 12 + 50 + 25,
         [](const Rated& r, CompetitiveTable&) {
             // The hand fits exactly: A984 gives the four trumps, and its 4 + 8 + 3 high-card
             // points make 15.
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
             EXPECT_EQ(r.shown.MaxPoints, 15);
         }},
        {"a jump raise shows 16-18",
         {},
         {"A984.AKJ63.K52.4", "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "3S",
         68,
         -1,
         -999,
         [](const Rated& r, CompetitiveTable&) {
             // Begins right above the 15 where the single raise ends, so the two raises neither
             // overlap nor leave a gap.
             EXPECT_EQ(r.shown.MinPoints, 16);
             EXPECT_EQ(r.shown.MaxPoints, 18);
         }},
        {"a new suit above the first at the two level is a reverse",
         {},
         {N1D, "", S1S, ""},
         North,
         {"1D", "P", "1S", "P"},
         76,
         "2H",
         110,
         -1,
         28 - Hearts,
         [](const Rated& r, CompetitiveTable& t) {
             // Three points less than the 26 used for 3NT: a PartnerMin of 6 would ask for 17. The
             // expected score is 28 - Hearts, and with clubs counted as 0 hearts are 2, which
             // makes 26.
             EXPECT_EQ(r.shown.MinPoints, 23 - t.b.PartnerMin);
             EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 5.5);
             EXPECT_TRUE(r.shown.PointsAndLosers);
             EXPECT_EQ(r.shown.MinLength[Diamonds], 4);
         }},
        {"a new suit above the first at the one level",
         {},
         {N1D, "", "Q9.T8532.A73.T85", ""},
         North,
         {"1D", "P", "1H", "P"},
         76,
         "1S",
         94,
         -1,
         -999,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Spades], 4); }},
        {"a lower new suit without a jump is limited",
         {},
         {"A4.AKJ63.4.KQJ73", "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "2C",
         95,
         -1,
         5 + 12,
         [](const Rated& r, CompetitiveTable& t) {
             EXPECT_EQ(r.shown.MinLength[Clubs], 4);
             // Works out as GameNeed - 4, so a GameNeed of 26 would give a ceiling of 22. The next
             // row bids the same clubs one level higher, and the ceiling gives way to a floor of
             // 17.
             EXPECT_EQ(r.shown.MaxPoints, t.deal.GameNeed + 2 * 2 - 8);
         }},
        {"a jump in a lower new suit is strong",
         {},
         {"A4.AKJ63.4.KQJ73", "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "3C",
         82,
         -1,
         -999,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinPoints, 17); }},
        {"a double jump in a new suit below the first, with splinters, is a splinter",
         {{"MRSp", "X"}},
         {"A984.AKJ63.K52.4", "", S1S, ""},
         North,
         {"1H", "P", "1S", "P"},
         76,
         "4C",
         83,
         51,
         -999,
         [](const Rated& r, CompetitiveTable&) {
             // Over 1S the cheapest club bid is 2C, so 3C is a single jump and 4C a double one.
             // The bid suit is the short one, at most a singleton, while length and focus go to
             // spades, which setUp records as the agreed strain.
             EXPECT_EQ(r.shown.MinLength[Spades], 4);
             EXPECT_EQ(r.shown.MaxLength[Clubs], 1);
             EXPECT_EQ(r.shown.FocusSuit, Spades);
         },
         [](CompetitiveTable& t) { t.deal.Hands[North].Shown.AgreedStrain = Spades; }},
    });
}

TEST(OpenerRebids, AfterSpecialAnswers) {
    // Three clubs and four diamonds: with XX2C ticked 2C still scores 200 and 2D -200, so the
    // answer ignores length. Without it 2D is a natural choice scoring 4 * 10 - 1 = 39.
    const std::string N1N = "AQ4.KJ3.KQ52.J43";
    const std::string S = "KJ65.Q942.A3.T82";
    RunRebidCases({
        {"with the escape redouble to 2C ticked only clubs is acceptable",
         {{"XX2C", "X"}},
         {N1N, "", S, ""},
         North,
         {"1N", "X", "XX", "P"},
         36,
         "2C",
         18,
         -1,
         200,
         nullptr},
        {"... and every other suit scores -200",
         {{"XX2C", "X"}},
         {N1N, "", S, ""},
         North,
         {"1N", "X", "XX", "P"},
         36,
         "2D",
         18,
         -1,
         -200,
         nullptr},
        {"without it the redouble asks for a real suit",
         {},
         {N1N, "", S, ""},
         North,
         {"1N", "X", "XX", "P"},
         36,
         "2D",
         108,
         -1,
         4 * 10 - Diamonds,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Diamonds], 3); }},
        {"the notrump answer to a Western cue shows the stopper and marks partner's focus",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ5.Q92.AQJ743.2", ""},
         North,
         {"1H", "2C", "3C", "P"},
         4,
         "3N",
         116,
         25,
         100,
         [](const Rated& r, CompetitiveTable& t) {
             EXPECT_EQ(r.shown.Stopper[Clubs], 1);
             EXPECT_EQ(r.shown.FocusSuit, NoTrump);
             // Rating the answer also changes what partner is taken to have shown, and that can be
             // seen only in the table, not in the result.
             EXPECT_EQ(t.b.PartnerShown.FocusSuit, NoTrump);
         }},
        {"4NT after a Western cue from a partner with no suit of his own is the ace ask",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ5.Q92.AQJ743.2", ""},
         North,
         {"1H", "2C", "3C", "P"},
         4,
         "4N",
         5,
         -1,
         -999,
         nullptr,
         PartnerFirstSuit(NoSuit)},
        {"after partner's advance a new suit with a jump scores -100",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ965.Q92.A7.732", ""},
         West,
         {"1C", "1H", "P", "1S", "P"},
         92,
         "3D",
         111,
         -1,
         -100,
         nullptr},
        {"the answer to the Lebensohl relay is 3C",
         {},
         {N1N, "", "K5.Q9.JT9876.K82", ""},
         North,
         {"1N", "2S", "2N", "P"},
         90,
         "3C",
         14,
         8,
         200,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MaxPoints, 17); }},
        {"the sign-off after Drury shows a minimum opening",
         {},
         {"J92.QT9.Q87.AQ82", "", "A4.AKJ63.K52.654", ""},
         North,
         {"P", "P", "1H", "P", "2C", "P"},
         23,
         "2D",
         89,
         30,
         200,
         [](const Rated& r, CompetitiveTable&) {
             // A minimum is bounded from above in points but from below in losers, because more
             // losers mean a weaker hand.
             EXPECT_EQ(r.shown.MaxPoints, 13);
             EXPECT_DOUBLE_EQ(r.shown.MinLosers, 6.4);
         }},
        {"3NT over Jacoby 2NT shows 16-17 without a short suit",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ5.Q92.AQJ7.732", ""},
         North,
         {"1H", "P", "2N", "P"},
         85,
         "3N",
         151,
         -1,
         0,
         [](const Rated& r, CompetitiveTable&) {
             // The two-club minimum is the "no short suit" part. The hand has 4 + 8 + 3 + 2 = 17
             // points, the top of the range; with a singleton club the next row bids 3C instead.
             EXPECT_EQ(r.shown.MinPoints, 16);
             EXPECT_EQ(r.shown.MaxPoints, 17);
             EXPECT_EQ(r.shown.MinLength[Clubs], 2);
         }},
        {"a new suit at the three level over Jacoby 2NT shows the short suit",
         {},
         {"A4.AKJ63.K5432.4", "", "KQ5.Q92.AQJ7.732", ""},
         North,
         {"1H", "P", "2N", "P"},
         85,
         "3C",
         68,
         -1,
         100,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MaxLength[Clubs], 1); }},
        {"after meaning 79 a lower suit shows three cards and denies length below it",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ5.Q92.AQJ7.732", ""},
         North,
         {"1H", "P", "1S", "P"},
         79,
         "2D",
         108,
         -1,
         Bid("2D") - 12,
         [](const Rated& r, CompetitiveTable&) {
             // Three to four diamonds and at most three clubs, matching K52 and Q54. Bid("2D") is
             // 9, so the expected score is 9 - 12 = -3: slightly negative, but far from the -100
             // of a refusal.
             EXPECT_EQ(r.shown.MinLength[Diamonds], 3);
             EXPECT_EQ(r.shown.MaxLength[Diamonds], 4);
             EXPECT_EQ(r.shown.MaxLength[Clubs], 3);
         }},
        // There is no suit whose length a notrump could show.
        {"after meaning 79 a notrump is left undefined",
         {},
         {"A4.AKJ63.K52.Q54", "", "KQ5.Q92.AQJ7.732", ""},
         North,
         {"1H", "P", "1S", "P"},
         79,
         "2N",
         28,
         -1,
         -999,
         nullptr},
    });
}

TEST(OpenerRebids, AfterATwoLevelResponseGameTriesAndTheFourthSuit) {
    const std::string N1S = "AKJ65.A4.K52.J43";
    RunRebidCases({
        {"a raise of partner's two-level suit",
         {},
         {"AKJ65.Q4.K52.A43", "", "Q4.K93.A7.KQT852", ""},
         North,
         {"1S", "P", "2C", "P"},
         77,
         "3C",
         68,
         -1,
         52,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Clubs], 3); }},
        {"the own suit again after a two-level response",
         {},
         {"AKJ652.A4.K52.J4", "", "Q4.K93.A7.KQT852", ""},
         North,
         {"1S", "P", "2C", "P"},
         77,
         "2S",
         97,
         -1,
         6 + 5,
         [](const Rated& r, CompetitiveTable&) {
             EXPECT_EQ(r.shown.MinLength[Spades], 6);
             // The same field is set when a 1H opening on four cards shows five, so it marks a
             // suit whose shown length the hand may fall short of.
             EXPECT_EQ(r.shown.OverstatedSuit, Spades);
         }},
        {"2NT after a two-level response with every suit stopped",
         {},
         {"AKJ65.A4.K52.Q43", "", "Q4.K93.A7.KJT852", ""},
         North,
         {"1S", "P", "2C", "P"},
         77,
         "2N",
         116,
         -1,
         51,
         [](const Rated& r, CompetitiveTable&) {
             // Lower than the 16-19 of 2NT after a one-level answer: a two-level response already
             // promises more, so opener needs no extra strength.
             EXPECT_EQ(r.shown.MinPoints, 12);
             EXPECT_EQ(r.shown.MaxPoints, 16);
         }},
        // Partner's last call names no suit: the trump rule has nothing to
        // measure, and the ask stands.
        {"4NT after a two-level answer of partner's with no suit is the ace ask",
         {},
         {N1S, "", "Q4.K93.A7.KQT852", ""},
         North,
         {"1S", "P", "2C", "P"},
         77,
         "4N",
         5,
         -1,
         -999,
         nullptr,
         PartnerFirstSuit(NoSuit)},
        {"a preference to partner's first suit after the fourth suit",
         {},
         {"A4.KJ6.KQ952.J43", "", "QT3.AQ852.7.AK82", ""},
         North,
         {"1D", "P", "1H", "P", "1N", "P", "2C", "P"},
         87,
         "2H",
         68,
         -1,
         60,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Hearts], 3); }},
        {"notrump after the fourth suit promises its stopper",
         {},
         {"A4.K6.KQ952.Q543", "", "QT3.AQ852.7.AK82", ""},
         North,
         {"1D", "P", "1H", "P", "1N", "P", "2C", "P"},
         87,
         "2N",
         116,
         -1,
         45,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.Stopper[Clubs], 1); }},
        {"a raise of the fourth suit shows four of it",
         {},
         {"A4.K6.KQ952.Q543", "", "QT3.AQ852.7.AK82", ""},
         North,
         {"1D", "P", "1H", "P", "1N", "P", "2C", "P"},
         87,
         "3C",
         108,
         -1,
         4 + 80,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Clubs], 4); }},
        {"a jump after the fourth suit is left undefined",
         {},
         {"A4.K6.KQ952.Q543", "", "QT3.AQ852.7.AK82", ""},
         North,
         {"1D", "P", "1H", "P", "1N", "P", "2C", "P"},
         87,
         "4D",
         28,
         -1,
         -999,
         nullptr},
        {"a return game try over partner's try, below the agreed suit",
         {},
         {"AKJ65.A4.K52.J43", "", "Q843.K93.A7.8652", ""},
         North,
         {"1S", "P", "2S", "P", "3C", "P"},
         80,
         "3H",
         80,
         -1,
         30 - 15 - Hearts,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Hearts], 4); },
         [](CompetitiveTable& t) { t.deal.Hands[South].Shown.AgreedStrain = Spades; }},
        {"a game try with no agreed strain and no suit of partner's is left undefined",
         {},
         {"AKJ65.A4.K52.J43", "", "Q843.K93.A7.8652", ""},
         North,
         {"1S", "P", "2S", "P", "3C", "P"},
         80,
         "3H",
         28,
         -1,
         -999,
         nullptr,
         [](CompetitiveTable& t) {
             // Both sources of a trump suit are emptied, the agreed strain and partner's own suit.
             // In the row above spades are agreed, and the same 3H is a game try with meaning 80,
             // scoring 30 - 15 - 2 = 13.
             t.deal.Hands[South].Shown.AgreedStrain = NoSuit;
             PartnerFirstSuit(NoSuit)(t);
         }},
    });
}

TEST(OpenerRebids, AfterSwissAndSplinterRaises) {
    // Several rows come in pairs that differ in the hand alone, with meaning and alert unchanged
    // and the score turning from 100 to -100. Over the Bergen splinter J8653 is the weak side suit
    // that allows the ask, while a hand with KQ3 and 654 has no side suit of four.
    RunRebidCases({
        {"after a splinter over 1NT 3NT needs two honours and four points in the short suit",
         {},
         {"KQ4.KJ3.KQ52.J43", "", "7.Q942.A743.AT82", ""},
         North,
         {"1N", "P", "3S", "P"},
         83,
         "3N",
         89,
         -1,
         100,
         [](const Rated& r, CompetitiveTable& t) {
             // Stops one point short of the slam requirement. KQ4 opposite the short spade has two
             // honours and 5 points and passes; A64 in the next row reaches four points with a
             // single honour and is refused.
             EXPECT_EQ(r.shown.MaxPoints, t.b.SlamNeed - 1);
         }},
        {"... and is refused with the values elsewhere",
         {},
         {"A64.KJ3.KQ52.QJ3", "", "7.Q942.A743.AT82", ""},
         North,
         {"1N", "P", "3S", "P"},
         83,
         "3N",
         89,
         -1,
         -100,
         nullptr},
        {"a suit after a splinter over 1NT shows four",
         {},
         {"A64.KJ3.KQ52.QJ3", "", "7.Q942.A743.AT82", ""},
         North,
         {"1N", "P", "3S", "P"},
         83,
         "4H",
         108,
         -1,
         50,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Hearts], 4); }},
        {"the step above a Bergen splinter asks for the short suit",
         {},
         {"A4.AKJ63.J8653.4", "", "K52.Q942.A74.T82", ""},
         North,
         {"1H", "P", "3S", "P"},
         74,
         "3N",
         99,
         122,
         100,
         nullptr},
        {"... and is refused without a weak four-card side suit",
         {},
         {"A4.AKJ63.KQ3.654", "", "K52.Q942.A74.T82", ""},
         North,
         {"1H", "P", "3S", "P"},
         74,
         "3N",
         99,
         122,
         -100,
         nullptr},
        {"4NT after a Swiss raise asks for aces",
         {},
         {"A4.AKJ63.KQ3.654", "", "K52.Q942.A74.K82", ""},
         North,
         {"1H", "P", "4C", "P"},
         88,
         "4N",
         5,
         -1,
         -999,
         nullptr},
    });
}

} // namespace
