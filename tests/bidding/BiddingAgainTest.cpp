// The later calls: which handler each of partner's meanings reaches, the
// meanings with no case, and the handlers of the sequences particular to the
// later rounds.
#include "RaterFixture.h"
#include "ShippedTable.h"
#include "deal/DealState.h"

#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace bidtest;

const int P = 2, X = 1, XX = 0;
using Rater = void (Bidder::*)();

// 1H - 1S - 2H, South to call again with a five-card spade suit, two hearts
// and opening values.
struct AgainTable : BidTable {
    AgainTable() {
        Deal({"A2.AKJ76.KQ3.T92", "", "KQJ54.Q9.A82.J43", ""}, North);
        for (int call : {5, P, 6, P, 10, P})
            EXPECT_TRUE(Make(call));
    }

    // The results of one rater over every bid from the cheapest up.
    std::vector<Rated> Sweep(Rater rater) {
        b.KeyCardTotal = 0;
        b.AnswerStep = 0;
        std::vector<Rated> out;
        for (int call = deal.LastContract + 1; call <= 37; ++call)
            out.push_back(RateBy(*this, call, rater));
        return out;
    }
};

bool Same(const std::vector<Rated>& a, const std::vector<Rated>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].meaning != b[i].meaning || a[i].alert != b[i].alert || a[i].score != b[i].score ||
            !(a[i].shown == b[i].shown))
            return false;
    return true;
}

struct Route {
    int meaning;
    Rater handler;
    const char* name;
    int ownLastMeaning = -1; // -1: as made
    int pairMinPoints = -1;  // -1: as dealt
};

TEST(BidAgain, EveryPartnerMeaningOfTheTableReachesItsHandler) {
    const std::vector<Route> routes{
        {93, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {93, &Bidder::AfterTakeoutDoublePassed, "AfterTakeoutDoublePassed", 49},
        {94, &Bidder::RespondersRebid, "RespondersRebid"},
        {95, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {105, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {107, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {118, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {119, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid"},
        {96, &Bidder::PreferenceOrNewSuit, "PreferenceOrNewSuit"},
        {97, &Bidder::SecondRoundBid, "SecondRoundBid"},
        {98, &Bidder::SecondRoundBid, "SecondRoundBid"},
        {100, &Bidder::SecondRoundBid, "SecondRoundBid"},
        {99, &Bidder::AnswerSplinterRelay, "AnswerSplinterRelay"},
        {101, &Bidder::UpTheLineSuit, "UpTheLineSuit"},
        {102, &Bidder::CompetitiveNewSuit, "CompetitiveNewSuit"},
        {104, &Bidder::ShowSuitPair, "ShowSuitPair"},
        {108, &Bidder::NewSuitOrRaise, "NewSuitOrRaise"},
        {109, &Bidder::RaiseAfterMeaning109, "RaiseAfterMeaning109"},
        {110, &Bidder::ResponderAfterReverse, "ResponderAfterReverse"},
        {111, &Bidder::AdvancerAfterNewSuit, "AdvancerAfterNewSuit"},
        {112, &Bidder::AfterAdvancerCueBid, "AfterAdvancerCueBid"},
        {113, &Bidder::AfterAdvancerCueBid, "AfterAdvancerCueBid"},
        {114, &Bidder::CompleteTransfer, "CompleteTransfer", -1, 29},
        {114, &Bidder::ConstructiveSuitBid, "ConstructiveSuitBid", -1, 30},
        {115, &Bidder::NTSlamBid, "NTSlamBid"},
        {116, &Bidder::AfterOpenerNTRebid, "AfterOpenerNTRebid"},
        {117, &Bidder::AfterOpenerNTRebid, "AfterOpenerNTRebid"},
        {120, &Bidder::StrongCueBid, "StrongCueBid"},
        {121, &Bidder::TrumpsAgreedBid, "TrumpsAgreedBid"},
    };
    // Every meaning from 93 to 121 but 103 and 106 has a row.
    std::set<int> covered;
    for (const Route& r : routes)
        covered.insert(r.meaning);
    for (int m = 93; m <= 121; ++m)
        if (m != 103 && m != 106) {
            EXPECT_TRUE(covered.count(m)) << "meaning " << m;
        }

    for (const Route& r : routes) {
        AgainTable t;
        t.b.PartnerMeaning = r.meaning;
        if (r.ownLastMeaning >= 0) t.b.OwnLastMeaning = r.ownLastMeaning;
        if (r.pairMinPoints >= 0) t.b.PairMinPoints = r.pairMinPoints;
        const std::vector<Rated> routed = t.Sweep(&Bidder::Bid_Again);
        EXPECT_TRUE(Same(routed, t.Sweep(r.handler)))
            << "meaning " << r.meaning << " to " << r.name;
        // The board tells the handlers apart: no other handler of the table
        // rates every bid the same way.
        for (const Route& other : routes)
            if (std::string(other.name) != r.name) {
                EXPECT_FALSE(Same(routed, t.Sweep(other.handler)))
                    << "meaning " << r.meaning << ": " << r.name << " and " << other.name
                    << " agree";
            }
    }
}

TEST(BidAgain, AMeaningWithNoCaseStopsWithTheLogicError) {
    for (int m : {103, 106, 92, 122, 0, 167}) {
        AgainTable t;
        t.b.PartnerMeaning = m;
        try {
            RateBy(t, 11, &Bidder::Bid_Again);
            ADD_FAILURE() << "meaning " << m << " was rated";
        } catch (const LogicError& e) {
            EXPECT_EQ(e.Routine(), "Bid_Again") << "meaning " << m;
        }
    }
}

TEST(BidAgain,
     AfterTheSecondFormTransferTheSameCallCompletesBelowThirtyAndIsConstructiveFromThirty) {
    // The call one step above partner's 2H is 2S.
    struct Case {
        int pairMin;
        bool completes;
    };
    for (const Case& c : {Case{20, true}, Case{29, true}, Case{30, false}, Case{34, false}}) {
        AgainTable t;
        t.b.PartnerMeaning = 114;
        t.b.PairMinPoints = c.pairMin;
        const Rated r = RateBy(t, 11, &Bidder::Bid_Again);
        const Rated constructive = RateBy(t, 11, &Bidder::ConstructiveSuitBid);
        if (c.completes) {
            EXPECT_EQ(r.meaning, 14) << c.pairMin;
            EXPECT_EQ(r.score, 50) << c.pairMin;
        } else {
            EXPECT_EQ(r.meaning, constructive.meaning) << c.pairMin;
            EXPECT_EQ(r.score, constructive.score) << c.pairMin;
            EXPECT_NE(r.meaning, 14) << c.pairMin;
        }
    }
}

// ---------------------------------------------------------------------------
// Up the line

// 1NT - X - pass - pass - 2D (the cheapest four-card suit) - pass: South
// names the next suit up the line.
Rated UpTheLine(const std::string& south, int call, int shownHearts = 0) {
    BidTable t;
    t.Deal({"AQ2.K93.KJ84.A32", "", south, ""}, North);
    for (int c : {7, X, P, P, 9, P})
        EXPECT_TRUE(t.Make(c));
    t.b.PartnerMeaning = 101;
    t.deal.MyHand().Shown.MinLength[Hearts] = shownHearts;
    return RateBy(t, call, &Bidder::UpTheLineSuit);
}

TEST(UpTheLineSuit, TheNextFourCardSuitDeniesTheSuitsPassedOver) {
    struct Case {
        const char* south;
        int call;
        int meaning;
        int score;
    };
    const std::vector<Case> cases{
        {"8765.QJ54.2.J654", 10, 101, 19}, // 2H, one step
        {"8765.J54.Q2.J654", 11, 101, 18}, // 2S, hearts passed over
        {"876.J54.Q2.KJ654", 13, 101, 16}, // 3C, round past the majors
        {"8765.QJ54.Q72.J6", 10, 28, 0},   // three of partner's diamonds: pass it
        {"8765.QJ54.2.J654", 15, 28, 0},   // a jump
        {"8765.QJ54.2.J654", 12, 28, 0},   // notrump
    };
    for (const Case& c : cases) {
        const Rated r = UpTheLine(c.south, c.call);
        EXPECT_EQ(r.meaning, c.meaning) << c.south << " call " << c.call;
        EXPECT_EQ(r.score, c.score) << c.south << " call " << c.call;
    }
    const Rated spades = UpTheLine("8765.J54.Q2.J654", 11);
    EXPECT_EQ(spades.shown.MaxLength[Hearts], 3);
    EXPECT_EQ(spades.shown.MaxLength[Diamonds], 2);
    EXPECT_EQ(spades.shown.MinLength[Spades], 4);
    const Rated clubs = UpTheLine("876.J54.Q2.KJ654", 13);
    EXPECT_EQ(clubs.shown.MaxLength[Hearts], 3);
    EXPECT_EQ(clubs.shown.MaxLength[Spades], 3);
}

TEST(UpTheLineSuit, ASuitAlreadyShownIsNoStepUpTheLine) {
    // Having shown four hearts, South does not bid them again over partner's
    // next suit: a misfit would otherwise climb round after round.
    EXPECT_EQ(UpTheLine("8765.QJ54.2.J654", 10, 0).meaning, 101);
    EXPECT_EQ(UpTheLine("8765.QJ54.2.J654", 10, 4).meaning, 28);
}

TEST(UpTheLineSuit, AMisfitAfterOneNotrumpDoubledStopsLow) {
    // Boards where 1NT is doubled for penalty and both hands run up the line
    // with no fit: each used to name its suit again round after round, up to
    // the seven level doubled.
    ShippedTable t("Precision");
    for (int board : {209, 1589, 1704}) {
        t.Bid(board);
        EXPECT_LT(t.deal.LastLevel, 5) << "board " << board;
    }
}

// ---------------------------------------------------------------------------
// The answer to the splinter relay

// 1H - 3S (a splinter in the other major) - 3NT (the relay), South to show
// the short suit.
Rated SplinterAnswer(int call, int partnerSuit = Hearts, int rhoCall = P,
                     Rater rater = &Bidder::AnswerSplinterRelay) {
    BidTable t;
    t.Deal({"AJ2.AKJ76.K93.92", "", "8.Q9854.AQ82.KJ4", ""}, North);
    for (int c : {5, P, 21 - 5, P, 17, rhoCall})
        EXPECT_TRUE(t.Make(c));
    t.b.PartnerMeaning = 99;
    t.b.PartnerSuit = partnerSuit;
    return RateBy(t, call, rater);
}

bool SameRating(const Rated& a, const Rated& b) {
    return a.meaning == b.meaning && a.alert == b.alert && a.score == b.score && a.shown == b.shown;
}

TEST(AnswerSplinterRelay, TheStepsNameTheShortSuit) {
    struct Case {
        int call;
        int partnerSuit;
        int shortSuit; // 4: not a step answer
    };
    const std::vector<Case> cases{
        {18, Hearts, Clubs},    // 4C, one step
        {19, Hearts, Diamonds}, // 4D, two steps
        {20, Hearts, Spades},   // 4H, three steps: the other major
        {20, Spades, Hearts},
        {21, Hearts, 4},   // four steps: found by strain
        {20, Diamonds, 4}, // partner's suit no major: there is no other major to name
        {20, 5, 4},        // partner has shown no suit
    };
    for (const Case& c : cases) {
        Rated r;
        ASSERT_NO_THROW(r = SplinterAnswer(c.call, c.partnerSuit)) << "call " << c.call;
        if (c.shortSuit == 4) {
            EXPECT_TRUE(SameRating(r, SplinterAnswer(c.call, c.partnerSuit, P, &Bidder::FindBid)))
                << "call " << c.call;
            continue;
        }
        EXPECT_EQ(r.meaning, 152) << "call " << c.call;
        EXPECT_EQ(r.alert, 121);
        EXPECT_EQ(r.score, 200);
        EXPECT_EQ(r.shown.MinLength[c.shortSuit], 0);
        EXPECT_EQ(r.shown.MaxLength[c.shortSuit], 1) << "call " << c.call;
    }
}

TEST(AnswerSplinterRelay, OverABidByTheRightHandOpponentTheStepsDoNotApply) {
    // They bid 4C over the relay: 4D is rated by strain, not as the step.
    const Rated r = SplinterAnswer(19, Hearts, 18);
    EXPECT_TRUE(SameRating(r, SplinterAnswer(19, Hearts, 18, &Bidder::FindBid)));
    EXPECT_NE(r.alert, 121);
}

// ---------------------------------------------------------------------------
// The raise after partner's shortness over the completed puppet

TEST(RaiseAfterMeaning109, TheRaiseIsScoredByTheHonoursHeld) {
    struct Case {
        const char* south; // hearts are the candidate's suit
        int score;
    };
    // Four cards: hcp + 10 for a major + 110. Fewer: hcp + 10 + 5 x honour
    // count, halves to the even integer.
    const std::vector<Case> cases{
        {"8765.AK54.32.J65", 127}, // 7 + 10 + 110
        {"87654.KQ5.32.J65", 25},  // 5 + 10 + 10
        {"87654.KQT.32.J65", 28},  // 5 + 10 + 12.5 = 27.5, to the even 28
        {"87654.QT5.32.J65", 20},  // 2 + 10 + 7.5 = 19.5, to 20
        {"87654.JT5.32.Q65", 18},  // 1 + 10 + 7.5 = 18.5, to 18
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"A2.9.AKQJT9876.2", "", c.south, ""}, North);
        for (int call : {3, P})
            EXPECT_TRUE(t.Make(call));
        t.b.PartnerMeaning = 109;
        const Rated r = RateBy(t, 5, &Bidder::RaiseAfterMeaning109);
        EXPECT_EQ(r.meaning, 68) << c.south;
        EXPECT_EQ(r.score, c.score) << c.south;
    }
    BidTable t;
    t.Deal({"A2.9.AKQJT9876.2", "", "87654.KQ5.32.J65", ""}, North);
    for (int call : {3, P})
        EXPECT_TRUE(t.Make(call));
    t.b.PartnerMeaning = 109;
    EXPECT_EQ(RateBy(t, 10, &Bidder::RaiseAfterMeaning109).meaning, 28); // a jump
}

// ---------------------------------------------------------------------------
// After partner passed our takeout double

// 1D - X - (XX or 1S) - pass - pass/2S: East, the doubler, to call again.
Rated DoublerAgain(const std::string& east, bool redoubled, int call) {
    BidTable t;
    t.Deal({"A2.K93.KQJ84.Q32", east, "", ""}, North);
    const std::vector<int> calls =
        redoubled ? std::vector<int>{4, X, XX, P, P} : std::vector<int>{4, X, 6, P, 11};
    for (int c : calls)
        EXPECT_TRUE(t.Make(c));
    t.b.PartnerMeaning = 93;
    t.b.OwnLastMeaning = 49;
    return RateBy(t, call, &Bidder::Bid_Again);
}

TEST(AfterTakeoutDoublePassed, RedoubledTheCheapestFourCardSuitElseASixCardSuit) {
    struct Case {
        const char* east;
        bool redoubled;
        int call;
        int score;
        int minLen;
    };
    const std::vector<Case> cases{
        {"K876.A854.A.K654", true, 5, -1, 4},     // 1H with four: 4 - 5
        {"K87.A8542.A.K654", true, 5, 5, 4},      // 1H with five: its length
        {"K87.A8542.A.K654", true, 6, -3, 4},     // 1S with three: 3 - 6
        {"KQ.AQJ854.A5.K65", false, 15, 6, 6},    // 3H with six
        {"KQ.AQJ854.A5.K65", false, 13, 3, 6},    // 3C with three
        {"KQJ854.AQ.A5.K65", false, 16, -100, 6}, // 3S: their suit
    };
    for (const Case& c : cases) {
        const Rated r = DoublerAgain(c.east, c.redoubled, c.call);
        EXPECT_EQ(r.meaning, 108) << c.east << " " << c.call;
        EXPECT_EQ(r.score, c.score) << c.east << " " << c.call;
        EXPECT_EQ(r.shown.MinLength[BidStrain(c.call)], c.minLen) << c.east << " " << c.call;
    }
    const Rated threeHearts = DoublerAgain("KQ.AQJ854.A5.K65", false, 15);
    EXPECT_EQ(threeHearts.shown.MinPoints, 20); // 17 + 3 x 3 - 6
    EXPECT_DOUBLE_EQ(threeHearts.shown.MaxLosers, 5.4);
    EXPECT_EQ(DoublerAgain("KQ.AQJ854.A5.K65", false, 25).meaning, 28); // 5H, a jump
}

// ---------------------------------------------------------------------------
// After partner's advance of our CRASH overcall

TEST(ShowSuitPair, ThePairedSuitFollowsTheOvercall) {
    struct Case {
        int ownLastCall;
        int call;
        int paired;
    };
    const std::vector<Case> cases{
        {4, 8, Spades},   // after 1D: clubs with spades
        {4, 9, Hearts},   // diamonds with hearts
        {5, 8, Diamonds}, // after 1H: clubs with diamonds
        {5, 11, Hearts},  // spades with hearts
        {X, 8, Hearts},   // after the double: clubs with hearts
        {X, 9, Spades},   // diamonds with spades
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"AK2.K93.KQ84.A32", "", "", ""}, North);
        for (int call : {3, P})
            EXPECT_TRUE(t.Make(call)) << call;
        // South stands for the overcaller, whose last call is the case's.
        t.b.PartnerMeaning = 104;
        t.b.OwnLastCall = c.ownLastCall;
        t.b.PartnerLastStrain = 4;
        const Rated r = RateBy(t, c.call, &Bidder::ShowSuitPair);
        EXPECT_EQ(r.meaning, 108);
        EXPECT_EQ(r.shown.MinLength[c.paired], 5) << c.ownLastCall << " " << c.call;
        EXPECT_EQ(r.shown.MinLength[BidStrain(c.call)], 5);
        EXPECT_EQ(r.score, 20 - c.call);
    }
}

TEST(ShowSuitPair, WhenPartnerChoseThePairedSuitTheCallShowsSixAndFifteen) {
    BidTable t;
    t.Deal({"AK2.K93.KQ84.A32", "", "", ""}, North);
    for (int call : {3, P})
        EXPECT_TRUE(t.Make(call));
    t.b.PartnerMeaning = 104;
    t.b.OwnLastCall = 4; // 1D: clubs with spades
    t.b.PartnerLastStrain = Spades;
    const Rated r = RateBy(t, 8, &Bidder::ShowSuitPair);
    EXPECT_EQ(r.shown.MinLength[Clubs], 6);
    EXPECT_EQ(r.shown.MinLength[Spades], 5);
    EXPECT_GE(r.shown.MinPoints, 15);
    EXPECT_EQ(RateBy(t, 12, &Bidder::ShowSuitPair).meaning, 28); // notrump
}

// ---------------------------------------------------------------------------
// The advancer after the overcaller's new suit

// 1C - 1H - pass - 1S - pass - 2D (the overcaller's new suit) - pass: West
// advances again.
struct AdvanceTable : BidTable {
    AdvanceTable() {
        Deal({"", "A2.AKJ76.KQ93.92", "", "KQ54.Q8.J542.T43"}, North);
        for (int call : {3, 5, P, 6, P, 9, P})
            EXPECT_TRUE(Make(call));
        b.PartnerMeaning = 111;
    }
};

TEST(AdvancerAfterNewSuit, RaisesNotrumpAndNewSuits) {
    struct Case {
        int call;
        int meaning;
        int score;
    };
    const std::vector<Case> cases{
        {14, 68, 50},    // 3D, a raise of partner's suit
        {12, 116, 1},    // 2NT
        {17, 116, -100}, // 3NT, a jump
        {21, 28, 0},     // 4S: a jump of two
    };
    for (const Case& c : cases) {
        AdvanceTable t;
        t.b.PartnerSuit = Diamonds;
        const Rated r = RateBy(t, c.call, &Bidder::AdvancerAfterNewSuit);
        EXPECT_EQ(r.meaning, c.meaning) << "call " << c.call;
        EXPECT_EQ(r.score, c.score) << "call " << c.call;
    }
}

TEST(AdvancerAfterNewSuit, NotrumpGuardsPartnersEarlierSuitOnlyWhenItWasASuit) {
    AdvanceTable t;
    t.b.PartnerPreviousCall = 5; // 1H
    const Rated afterSuit = RateBy(t, 12, &Bidder::AdvancerAfterNewSuit);
    EXPECT_EQ(afterSuit.shown.Stopper[Hearts], 1);
    // Partner's earlier call a pass (or notrump): no suit to guard, and no
    // read of a suit that is none.
    for (int previous : {P, 7, X}) {
        t.b.PartnerPreviousCall = previous;
        Rated r;
        ASSERT_NO_THROW(r = RateBy(t, 12, &Bidder::AdvancerAfterNewSuit)) << previous;
        EXPECT_EQ(r.meaning, 116);
        EXPECT_EQ(r.shown.Stopper[Hearts], -1) << previous;
    }
}

// ---------------------------------------------------------------------------
// After the advancer's cue bid

TEST(AfterAdvancerCueBid, NotrumpNeedsValuesInTheirSuits) {
    AdvanceTable t;
    t.b.PartnerMeaning = 113;
    struct Case {
        int rho, lho;
        int score;
    };
    // West holds Q8 of hearts (2 HCP) and J542 of diamonds (1), KQ54 of
    // spades (5).
    for (const Case& c :
         {Case{Spades, 5, 0}, Case{Hearts, 5, -100}, Case{5, 5, 0}, Case{5, Diamonds, -100}}) {
        t.b.RhoSuit = c.rho;
        t.b.LhoSuit = c.lho;
        Rated r;
        ASSERT_NO_THROW(r = RateBy(t, 12, &Bidder::AfterAdvancerCueBid));
        EXPECT_EQ(r.meaning, 116);
        EXPECT_EQ(r.score, c.score) << c.rho << " " << c.lho;
    }
    EXPECT_EQ(RateBy(t, 17, &Bidder::AfterAdvancerCueBid).meaning, 28); // a jump
}

// ---------------------------------------------------------------------------
// Responder after opener's reverse

// 1D - 1S - 2H (a reverse) - pass: South to call.
struct ReverseTable : BidTable {
    explicit ReverseTable(const std::string& south) {
        Deal({"A2.AKJ7.KQJ93.92", "", south, ""}, North);
        for (int call : {4, P, 6, P, 10, P})
            EXPECT_TRUE(Make(call));
        b.PartnerMeaning = 110;
        b.PartnerSuit = Diamonds;
        b.PartnerSecondSuit = Hearts;
        b.PartnerMin = 17;
        b.PartnerShown.MinLength[Diamonds] = 5;
        b.PartnerShown.MinLength[Hearts] = 4;
    }
};

TEST(ResponderAfterReverse, RaisesOfEitherSuitOwnSuitAndNotrump) {
    struct Case {
        const char* south;
        int call;
        int meaning;
        int score;
    };
    const std::vector<Case> cases{
        {"KQ854.Q854.4.J65", 15, 68, 4 + 10 + 70}, // 3H: a raise of the second suit, a major
        {"KQ854.85.T84.J65", 14, 68, 3 + 10 + 40}, // 3D: partner's first suit
        {"KQ8543.85.T4.J65", 11, 108, 6},          // 2S: the own suit again
        {"KQ8543.85.T4.J65", 16, 108, -100},       // 3S: a jump
        {"KQ8543.85.T4.J65", 21, 28, 0},           // 4S: a jump of two
        {"KQ854.T5.T84.K65", 12, 116, 0},          // 2NT
    };
    for (const Case& c : cases) {
        ReverseTable t(c.south);
        const Rated r = RateBy(t, c.call, &Bidder::ResponderAfterReverse);
        EXPECT_EQ(r.meaning, c.meaning) << c.south << " " << c.call;
        EXPECT_EQ(r.score, c.score) << c.south << " " << c.call;
    }
    ReverseTable t("KQ854.T5.T84.K65");
    const Rated jumpNT = RateBy(t, 17, &Bidder::ResponderAfterReverse);
    EXPECT_EQ(jumpNT.meaning, 116);
    EXPECT_EQ(jumpNT.shown.MinPoints, 26 - 17);
}

} // namespace
