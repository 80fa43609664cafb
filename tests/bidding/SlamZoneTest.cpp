// The slam zone's safety tests and raters, case by case: which six- and
// seven-level bids in the agreed suit are safe by the aces, key cards and
// controls held and shown, the points a safe slam shows, the control bid
// after the side has asked, the grand slam force, and the vetoes of the
// control bid that a rule's flat score for "anything else" keeps.
#include "RaterFixture.h"
#include "ShippedTable.h"

#include "deal/Codes.h"
#include "deal/DealState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bidtest;

constexpr int P = 2;

// North to bid in agreed spades, with South's shown aces, kings, controls,
// suit controls and trumps as given (every other field as at the start of
// the auction).
struct SafetyCase {
    const char* name;
    bool keyCards;
    int level;
    const char* north;
    int aces, kings, controls; // South's shown counts, -1 not shown
    int clubs, hearts;         // South's shown control of clubs and hearts
    int trumpQueen;            // 0 shown held, 2 not shown
    int trumps;                // South's shown spade length
    bool safe;
};

TEST(SlamZone, SlamIsSafeByAcesKeyCardsAndControls) {
    const char* threeAces = "AKQ65.A32.A54.32";
    const char* twoAces = "AKQ65.A32.KQ4.32";
    const SafetyCase cases[] = {
        // A small slam needs three aces between what North holds and what
        // South has shown, by an answer or by first-round controls in suits
        // where North lacks the ace (a first-round control where he holds it
        // is a void). Aces not shown count as none.
        {"three aces held", false, 6, threeAces, -1, -1, 0, 1, -1, 2, 3, true},
        {"two aces held, none shown", false, 6, twoAces, -1, -1, 0, 1, -1, 2, 3, false},
        {"two held, none in the answer", false, 6, twoAces, 0, -1, 0, 1, -1, 2, 3, false},
        {"two held, one in the answer", false, 6, twoAces, 1, -1, 0, 1, -1, 2, 3, true},
        {"two held, first-round club control", false, 6, twoAces, -1, -1, 0, 2, -1, 2, 3, true},
        {"two held, first-round heart control", false, 6, twoAces, -1, -1, 0, 1, 2, 2, 3, false},
        // Under key cards four of the five: the trump king counts.
        {"key cards: two aces and the trump king, one shown", true, 6, twoAces, 1, -1, 0, 1, -1, 2,
         3, true},
        {"key cards: two aces without the trump king, one shown", true, 6, "AQJ65.A32.KQ4.32", 1,
         -1, 0, 1, -1, 2, 3, false},
        // Clubs without a top card or shortness need one of South's aces,
        // kings or controls; kings not shown count as none, controls not
        // shown lower the count by one.
        {"a club loser: one ace shown, controls not shown", false, 6, threeAces, 1, -1, -1, -1, -1,
         2, 3, false},
        {"a club loser: one ace shown, no control", false, 6, threeAces, 1, -1, 0, -1, -1, 2, 3,
         true},
        {"a club loser: one king shown, no control", false, 6, threeAces, 0, 1, 0, -1, -1, 2, 3,
         true},
        // A grand slam needs all four aces, or under key cards all five key
        // cards and, without the trump queen shown or held, ten trumps.
        {"grand: four aces", false, 7, threeAces, 1, -1, 0, -1, -1, 2, 3, true},
        {"grand: an ace missing", false, 7, threeAces, 0, 1, 0, -1, -1, 2, 3, false},
        {"grand, key cards: all five", true, 7, threeAces, 1, -1, 0, -1, -1, 2, 3, true},
        {"grand, key cards: no trump queen, nine trumps", true, 7, "AKJ65.A32.A54.32", 1, -1, 0, -1,
         -1, 2, 4, false},
        {"grand, key cards: no trump queen, ten trumps", true, 7, "AKJ65.A32.A54.32", 1, -1, 0, -1,
         -1, 2, 5, true},
        {"grand, key cards: the trump queen shown", true, 7, "AKJ65.A32.A54.32", 1, -1, 0, -1, -1,
         0, 4, true},
        {"grand, key cards: the trump king missing", true, 7, "AQJ65.A32.A54.32", 1, -1, 0, -1, -1,
         0, 4, false},
    };
    for (const SafetyCase& c : cases) {
        BidTable t;
        if (c.keyCards) t.Set("RKC", "X");
        t.Deal({c.north, "", "", ""}, North);
        t.deal.CandidateLevel = static_cast<std::uint8_t>(c.level);
        t.b.ShownBlock.AgreedStrain = 3;
        t.b.ShownBlock.FocusSuit = 3;
        TShownRanges& south = t.b.PartnerShown;
        south.Aces = c.aces;
        south.Kings = c.kings;
        south.Controls = c.controls;
        south.Control[0] = c.clubs;
        south.Control[2] = c.hearts;
        south.TrumpQueen = static_cast<std::uint8_t>(c.trumpQueen);
        south.MinLength[3] = c.trumps;
        EXPECT_EQ(t.b.SlamIsSafe(), c.safe) << c.name;
    }
}

TEST(SlamZone, ASafeSlamShowsItsPoints) {
    // Six of the agreed suit shows at most 36 less partner's minimum, seven
    // at least 37 less it; another strain, or six again over six of the
    // agreed suit, is not a safe slam.
    struct Case {
        int call;
        int lastContract;
        int partnerMin;
        bool safe;
        int minPoints, maxPoints;
    } cases[] = {
        {MakeBid(6, 3), MakeBid(4, 3), 14, true, 0, 22},
        {MakeBid(6, 3), MakeBid(4, 3), 18, true, 0, 18},
        {MakeBid(7, 3), MakeBid(4, 3), 14, true, 23, 40},
        {MakeBid(6, 4), MakeBid(4, 3), 14, false, 0, 40},
        {MakeBid(6, 3), MakeBid(6, 3), 14, false, 0, 40},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"AKQ65.A32.A54.32", "", "", ""}, North);
        t.deal.CandidateCall = static_cast<CallCode>(c.call);
        t.deal.CandidateLevel = static_cast<std::uint8_t>(BidLevel(c.call));
        t.deal.CandidateStrain = static_cast<std::uint8_t>(BidStrain(c.call));
        t.deal.LastContract = static_cast<CallCode>(c.lastContract);
        t.deal.LastLevel = static_cast<std::uint8_t>(BidLevel(c.lastContract));
        t.deal.LastStrain = static_cast<std::uint8_t>(BidStrain(c.lastContract));
        t.b.PartnerMin = c.partnerMin;
        t.b.ShownBlock.AgreedStrain = 3;
        t.b.ShownBlock.FocusSuit = 3;
        t.b.PartnerShown.Aces = 1;
        t.b.PartnerShown.Controls = 0;
        EXPECT_EQ(t.b.CheckSlamControls(), c.safe) << c.call << " over " << c.lastContract;
        EXPECT_EQ(t.b.ShownBlock.MinPoints, c.minPoints) << c.call;
        EXPECT_EQ(t.b.ShownBlock.MaxPoints, c.maxPoints) << c.call;
    }
}

// North opens 1S and South raises to 3S: North's next bid rated by one
// slam rater, with and without a meaning already among the side's.
struct AfterRaise {
    BidTable t;
    explicit AfterRaise(const std::string& north) {
        t.Deal({north, "", "T987.KQ4.K32.Q54", ""}, North);
        for (int call : std::vector<int>{MakeBid(1, 3), P, MakeBid(3, 3), P})
            EXPECT_TRUE(t.Make(call));
        t.deal.MyHand().Shown.AgreedStrain = 3;
    }
};

TEST(SlamZone, AControlBidAfterTheSideHasAskedScoresLess) {
    // 4C shows the club ace, 130 less its two steps; once the side has
    // asked for controls (a strong cue bid answered) it scores 110 less.
    for (bool asked : {false, true}) {
        AfterRaise a("AKQ652.A2.J54.A3");
        if (asked) a.t.deal.OurMeanings.Add(136);
        const Rated r = RateBy(a.t, MakeBid(4, 0), &Bidder::ControlBid);
        EXPECT_EQ(r.meaning, 152);
        EXPECT_EQ(r.score, asked ? 18 : 128) << asked;
    }
}

TEST(SlamZone, SixOfTheAgreedSuitThatFailsTheSlamTestScoresBelowPass) {
    // 1D - 3D, then control bids: North 4C and 4S, South 4H and 5H. Six of
    // diamonds over 5H is no jump; with the aces of spades and diamonds
    // North makes it safe, without one of them it fails the slam test and
    // scores under the pass's nothing.
    struct Case {
        const char* north;
        bool safe;
    } cases[] = {
        {"A2.K32.AKQJ54.K3", true},
        {"K2.K32.KQJ654.K3", false}, // neither ace
        {"A2.Q32.KQJ654.K3", false}, // the trump ace missing
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({c.north, "", "Q43.A54.T9832.A4", ""}, North);
        for (int call : std::vector<int>{MakeBid(1, 1), P, MakeBid(3, 1), P, MakeBid(4, 0), P,
                                         MakeBid(4, 2), P, MakeBid(4, 3), P, MakeBid(5, 2), P})
            ASSERT_TRUE(t.Make(call)) << call;
        const Rated r = RateBy(t, MakeBid(6, 1), &Bidder::SlamTry);
        EXPECT_EQ(r.meaning, 68) << c.north;
        if (c.safe)
            EXPECT_EQ(r.score, 160) << c.north;
        else
            EXPECT_LT(r.score, 0) << c.north;
    }
}

TEST(SlamZone, AJumpToFiveOfTheAgreedSuitIsTheGrandSlamForce) {
    // 5S by a jump asks for two of the top three trump honours; after the
    // bidder's own ace ask it places the contract instead.
    for (bool askedAces : {false, true}) {
        AfterRaise a("AJ6532.A2.AQ4.AJ");
        if (askedAces) a.t.deal.MyHand().MeaningsShown.Add(5);
        const Rated r = RateBy(a.t, MakeBid(5, 3), &Bidder::PlaceContract);
        EXPECT_EQ(r.meaning, askedAces ? 116 : 166) << askedAces;
        EXPECT_EQ(r.score, 90);
    }
}

TEST(SlamZone, NoControlBidAtOrAboveASlamTheSideHasBid) {
    // A control bid looks for a slam; over partner's 6NT a new suit at the
    // seven level is one, and scored 0 there it tied with the pass of the
    // slam and won as the later call (board 13459: 7H, seven hearts with
    // eight tricks). It is vetoed, and the slam is passed.
    struct Case {
        Position at;
        int controlBid;
    };
    const std::vector<Case> cases{
        {{"board 13459: West Q52.A6.AKQT98.Q3, 1C P 2NT P 4D P 6NT P",
          "Precision",
          "Precision",
          {"JT943.7.542.AK84", "AK6.KQJ8.J7.T652", "87.T95432.63.J97", "Q52.A6.AKQT98.Q3"},
          South,
          2,
          {P, MakeBid(1, Clubs), P, MakeBid(2, NoTrump), P, MakeBid(4, Diamonds), P,
           MakeBid(6, NoTrump), P}},
         MakeBid(7, Hearts)},
        {{"board 1641: North, void in hearts, 1D P 1H P 1S P 2C P 2D P 6NT P",
          "Std American",
          "Two Over one",
          {"K943.-.AQJT93.J42", "8652.Q642.82.873", "AJ.AJT97.K76.AKT", "QT7.K853.54.Q965"},
          North,
          2,
          {MakeBid(1, Diamonds), P, MakeBid(1, Hearts), P, MakeBid(1, Spades), P, MakeBid(2, Clubs),
           P, MakeBid(2, Diamonds), P, MakeBid(6, NoTrump), P}},
         MakeBid(7, Hearts)},
        {{"board 21877: East, 1C P 2D P 3C P 4D P 4S P 6NT P",
          "Precision",
          "Precision",
          {"864.AK876.T74.Q6", "KJT72.T3.A.AKJT5", "Q53.Q52.983.9732", "A9.J94.KQJ652.84"},
          North,
          1,
          {P, MakeBid(1, Clubs), P, MakeBid(2, Diamonds), P, MakeBid(3, Clubs), P,
           MakeBid(4, Diamonds), P, MakeBid(4, Spades), P, MakeBid(6, NoTrump), P}},
         MakeBid(7, Diamonds)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        t.ChooseAfter(c.at.calls, true);
        EXPECT_EQ(t.LastTrace(c.controlBid).meaning, 152);
        EXPECT_LE(t.LastTrace(c.controlBid).score, -100);
        EXPECT_EQ(t.Chosen(), P);
    }
}

TEST(SlamZone, AFlatScoreForAnythingElseKeepsTheControlBidsVeto) {
    // Over partner's notrump above game every call but notrump and the
    // agreed strain scores 0; that 0 undid the veto of a control bid (at a
    // jump, past five without the ace, past game with suits unguarded),
    // and a grand slam bid as a control bid won as the later call of the
    // calls at 0. The veto stands, and the bidder bids another call.
    struct Case {
        Position at;
        int grand, expected;
    };
    const std::vector<Case> cases{
        {{"board 1286: East AKQ94.K974.7.KJ6, 1C P 2NT P 4S P 5NT P, 7S down before",
          "Precision",
          "Precision",
          {"8.T62.KT643.8532", "AKQ94.K974.7.KJ6", "JT752.853.J98.T9", "63.AQJ.AQ52.AQ74"},
          East,
          2,
          {MakeBid(1, Clubs), P, MakeBid(2, NoTrump), P, MakeBid(4, Spades), P, MakeBid(5, NoTrump),
           P}},
         MakeBid(7, Spades),
         MakeBid(6, Spades)},
        {{"board 20332: East K4.6.AKQ9.AKJT72, 1C 2S 3H P 5C P 5NT P, 7D doubled down before",
          "Precision",
          "Precision",
          {"7.AQ843.T7643.83", "K4.6.AKQ9.AKJT72", "QJT6532.KT.5.954", "A98.J9752.J82.Q6"},
          West,
          1,
          {P, P, MakeBid(1, Clubs), MakeBid(2, Spades), MakeBid(3, Hearts), P, MakeBid(5, Clubs), P,
           MakeBid(5, NoTrump), P}},
         MakeBid(7, Diamonds),
         MakeBid(6, Diamonds)},
        {{"board 21120: West K7.KJT542.AJ8.K5, 1H P 2C P 3H P 5NT P, 7D before",
          "Precision",
          "Precision",
          {"Q984.97.9653.J94", "AT3.AQ.Q7.AQT873", "J652.863.KT42.62", "K7.KJT542.AJ8.K5"},
          West,
          2,
          {MakeBid(1, Hearts), P, MakeBid(2, Clubs), P, MakeBid(3, Hearts), P, MakeBid(5, NoTrump),
           P}},
         MakeBid(7, Diamonds),
         MakeBid(6, Diamonds)},
        {{"board 21899: South AJ.A8.Q73.AQJ652, 1C P 1S P 2NT P 4NT P, 7S before",
          "Std American",
          "Two Over one",
          {"KQ84.642.AKJ9.T7", "9752.KQJ3.T85.K4", "AJ.A8.Q73.AQJ652", "T63.T975.642.983"},
          South,
          0,
          {MakeBid(1, Clubs), P, MakeBid(1, Spades), P, MakeBid(2, NoTrump), P, MakeBid(4, NoTrump),
           P}},
         MakeBid(7, Spades),
         MakeBid(5, Spades)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        t.ChooseAfter(c.at.calls, true);
        EXPECT_EQ(t.LastTrace(c.grand).meaning, 152);
        EXPECT_LE(t.LastTrace(c.grand).score, -100);
        EXPECT_EQ(t.Chosen(), c.expected);
    }
}

TEST(SlamZone, EveryFlatScoreForAnotherSuitKeepsTheSlamTrysVeto) {
    // North holds the four aces: a control bid of one of them tells
    // partner nothing, and the slam try vetoes it. The raters that hand
    // another suit to the slam try and then score it flat keep that veto:
    // after partner's call following the Stayman answer, and the
    // responder's cue bid after a strong 2C sequence.
    for (auto rater : {&Bidder::AfterStaymanFollowUp, &Bidder::ResponderAfterTwoClubsSequence}) {
        AfterRaise a("AKQ65.A32.A54.A3");
        const Rated r = RateBy(a.t, MakeBid(4, Clubs), rater);
        EXPECT_EQ(r.meaning, 152);
        EXPECT_LE(r.score, -100);
    }
}

TEST(SlamZone, NoControlBidAtTheSevenLevel) {
    // A bid at seven is a contract. North, with spades agreed and every
    // ace, over the opponents' 6H sacrifice: 7C is the cheapest bid of
    // clubs and no slam of the side's stands below it, but it is no control
    // bid.
    BidTable t;
    t.Deal({"AKQ652.A2.KQ4.A3", "", "T987.KQ4.J32.Q54", ""}, North);
    for (int call : std::vector<int>{MakeBid(1, Spades), MakeBid(2, Hearts), MakeBid(4, Spades),
                                     MakeBid(6, Hearts)})
        ASSERT_TRUE(t.Make(call));
    t.deal.MyHand().Shown.AgreedStrain = Spades;
    const Rated r = RateBy(t, MakeBid(7, Clubs), &Bidder::ControlBid);
    EXPECT_EQ(r.meaning, 152);
    EXPECT_LE(r.score, -100);
}

} // namespace
