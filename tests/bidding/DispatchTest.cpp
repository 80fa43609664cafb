// Which rater rates a candidate, the fixed rules applied to its result, the
// veto against the hand, and the choice among the candidates.
#include "BidFixture.h"
#include "ShippedTable.h"

#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

const std::array<std::string, 4> AnyHands{"", "", "", ""};

// The routing table: the first row whose test holds names the rater.
std::string ExpectedRater(int P, int C, int L, int rhoMeaning, int lhoMeaning, int jump,
                          bool italian) {
    auto in = [&](int lo, int hi) { return P >= lo && P <= hi; };
    const bool suitBid = C >= 3 && BidStrain(C) < 4;
    const bool rebid = P == 2 || P == 3 || P == 4 || P == 23 || P == 24 || P == 25 || P == 33 ||
                       P == 36 || in(68, 92) || P == 106;
    if (in(5, 10) || P == 163) return "SlamDispatch";
    if (C == 2) return "EvaluatePass";
    if (L == 7 && (rhoMeaning == 41 || (lhoMeaning == 41 && (P == 27 || P == 93))))
        return "DefendOneNotrump";
    if (C == 1) return "EvaluateDouble";
    if (C == 0) return "EvaluateRedouble";
    if (italian) return "ItalianShapeJump";
    if (P == 32 || in(122, 140)) return "BidPCDispatch";
    if (in(29, 31) || P == 34 || P == 35 || in(45, 67) || P == 103) return "Bid_AfterOverCall";
    if (rebid) return "ReBid";
    if (in(93, 121)) return "Bid_Again";
    if (P == 1 || in(11, 22) || in(141, 166)) return "Bid_Special";
    if (P == 42 && suitBid && jump < 2) return "CompetitiveSuitBid";
    if (in(41, 44)) return "RespondToNTOpening";
    if (in(37, 40)) return "RespondToSuitOpening";
    if (L == 2) return "OpeningBid";
    return "Overcall";
}

struct Situation {
    int lastContract;
    int rhoMeaning;
    int lhoMeaning;
};

TEST(Dispatch, EveryPartnerMeaningAndCallKindReachesTheRaterOfTheTable) {
    const std::vector<Situation> situations{
        {2, 26, 26}, // no bid yet
        {3, 37, 93}, // the right-hand opponent opened 1C
        {7, 41, 26}, // the right-hand opponent opened 1NT
        {7, 93, 41}, // the left-hand opponent opened 1NT, then a pass
    };
    for (const Situation& sit : situations) {
        BidTable t;
        t.Deal(AnyHands, North);
        Bidder& b = t.b;
        b.Tracing = true;
        for (int P = 0; P < MeaningCount; ++P) {
            const int L = sit.lastContract;
            // Candidates: pass, double, redouble, the cheapest suit bid, a
            // double jump in a suit, the cheapest notrump.
            const int cheapSuit = L == 7 ? 8 : L + 1;
            const int notrump = L < 7 ? 7 : 12;
            for (int call : {2, 1, 0, cheapSuit, cheapSuit + 10, notrump}) {
                t.deal.LastContract = static_cast<CallCode>(L);
                t.deal.LastStrain = BidStrain(L);
                t.deal.LastLevel = static_cast<std::uint8_t>(BidLevel(L));
                t.deal.DeclarerSeat = L > 2 ? t.deal.RhoSeat : static_cast<Seat>(NoSeat);
                t.deal.RhoHand().LastMeaning = static_cast<MeaningCode>(sit.rhoMeaning);
                t.deal.LhoHand().LastMeaning = static_cast<MeaningCode>(sit.lhoMeaning);
                b.PartnerMeaning = P;
                b.Choosing = false;
                const int jump = call >= 3 ? (call - L - 1) / 5 : 0;
                const std::string expected =
                    ExpectedRater(P, call, L, sit.rhoMeaning, sit.lhoMeaning, jump, false);
                if (P == 65 && expected == "Bid_AfterOverCall") {
                    // No call means 65: the advance has no case for it.
                    EXPECT_THROW(b.EvaluateCandidateBid(call), LogicError) << "call " << call;
                    continue;
                }
                ASSERT_NO_THROW(b.EvaluateCandidateBid(call)) << "P " << P << " call " << call;
                EXPECT_EQ(t.LastTrace(call).routedTo, expected)
                    << "P " << P << " call " << call << " last contract " << L;
            }
        }
    }
}

TEST(Dispatch, ItalianShapeJumpTakesASingleJumpAfterTheOneDiamondNegative) {
    BidTable t;
    t.Set("GENS", "PRECIS");
    t.Set("Ital", "X");
    t.Deal(AnyHands, North);
    Bidder& b = t.b;
    b.Tracing = true;
    t.deal.LastContract = 4; // 1D
    t.deal.LastStrain = 1;
    t.deal.LastLevel = 1;
    t.deal.DeclarerSeat = t.deal.CurrentSeat;
    b.OwnLastMeaning = 140;
    b.PartnerMeaning = 122;
    b.Choosing = false;
    b.EvaluateCandidateBid(10); // 2S: a single jump
    EXPECT_EQ(t.LastTrace(10).routedTo, "ItalianShapeJump");
    b.EvaluateCandidateBid(6); // 1S: no jump
    EXPECT_EQ(t.LastTrace(6).routedTo, "BidPCDispatch");
}

TEST(Dispatch, ACallNoRaterExplainsIsRejectedButAUsers4NTIsAnAceAsk) {
    BidTable t;
    t.Deal({"A2.KQJ32.K98.A32", "J7654.765.65.765", "K3.A4.AQ43.KQJT4", ""}, North);
    t.b.Tracing = true;
    t.BidToEnd();
    // Every bid some rater left unexplained in this auction is rejected,
    // the computer's 4NT among them.
    ASSERT_GE(t.deal.Auction.size(), 3u);
    int unexplained = 0;
    for (const RuleTrace& r : t.b.Trace) {
        if (r.meaning != 28 || r.call < 3) continue;
        ++unexplained;
        EXPECT_EQ(r.score, -200) << "call " << r.call;
        EXPECT_FALSE(r.accepted) << "call " << r.call;
    }
    EXPECT_GT(unexplained, 0);

    // The same position with South played by the user, who bids 4NT.
    BidTable u;
    u.Deal({"A2.KQJ32.K98.A32", "J7654.765.65.765", "K3.A4.AQ43.KQJT4", ""}, North);
    u.deal.Hands[South].HumanControlled = true;
    u.b.ComputerBids(); // North opens, East passes
    ASSERT_EQ(u.deal.CurrentSeat, South);
    ASSERT_TRUE(u.Make(22));
    EXPECT_EQ(u.deal.Hands[South].LastMeaning, 5);
}

TEST(Dispatch, ADirectSlamFromBelowTheFourLevelGainsFive) {
    BidTable t;
    t.Deal({"AKQJ.AKQ.AKQ.AKQ", "", "", ""}, North);
    Bidder& b = t.b;
    b.Tracing = true;
    b.ChooseBid();
    // 5NT and up are "to play" at 5; 6NT and 7NT gain the bonus.
    EXPECT_EQ(t.LastTrace(27).score, 5);
    EXPECT_EQ(t.LastTrace(27).meaning, 89);
    EXPECT_EQ(t.LastTrace(32).score, 10);
    EXPECT_EQ(t.LastTrace(37).score, 10);
}

TEST(Dispatch, SameStrainAfterAPenaltyDoubleOfOurNotrumpIsRejected) {
    BidTable t;
    t.Deal(AnyHands, North);
    Bidder& b = t.b;
    b.Tracing = true;
    // Our side's 2NT, doubled for penalty on our right.
    t.deal.LastContract = 12;
    t.deal.LastStrain = 4;
    t.deal.LastLevel = 2;
    t.deal.DoubledState = 1;
    t.deal.DeclarerSeat = t.deal.PartnerSeat;
    t.deal.RhoHand().LastMeaning = 29;
    b.Choosing = false;
    for (int call : {2, 17}) { // pass and 3NT
        b.EvaluateCandidateBid(call);
        EXPECT_LE(t.LastTrace(call).score, -100) << call;
    }
}

// ---------------------------------------------------------------------------
// The veto

struct VetoCase {
    const char* name;
    std::string hand;
    int minPoints, maxPoints;
    int entryScore;
    int expectedScore;
};

TEST(Veto, StrengthAgainstThePointsShown) {
    const std::vector<VetoCase> cases{
        {"12 points, shows 13-15", "AQ32.K32.Q32.J32", 13, 15, 5, -1},
        {"10 points, shows 13-15", "AQ32.Q32.J32.J32", 13, 15, 5, -3},
        {"13 points, shows 13-15", "AQ32.K32.Q32.Q32", 13, 15, 5, 5},
        {"18 points, shows at most 15", "AKQ2.AK2.32.Q432", 10, 15, 5, -200},
    };
    for (const VetoCase& c : cases) {
        BidTable t;
        t.Deal({c.hand, "", "", ""}, North);
        Bidder& b = t.b;
        b.ShownBlock = t.deal.MyHand().Shown;
        b.SetPointRange(c.minPoints, c.maxPoints);
        b.CallScore = c.entryScore;
        t.deal.CandidateCall = 4;
        b.FallbackCall = 2;
        b.FallbackScore = -200;
        b.BestScore = -50;
        b.CheckShownRanges();
        EXPECT_EQ(b.CallScore, c.expectedScore) << c.name;
        if (c.expectedScore == -200) {
            EXPECT_EQ(b.FallbackCall, 4) << c.name;
            EXPECT_EQ(b.FallbackScore, 5) << c.name;
        }
    }
}

TEST(Veto, ACallStandingOnItsLosersShowsOnlyThePointsHeld) {
    // 12 points. A call asking for points or losers (either will do) that
    // falls short of its points stands on its losing tricks when they are
    // met, or missed by less than the points: it is kept, and records the
    // 12 held rather than the points asked. Where both must be met, or only
    // the points were asked, the shortfall is scored and the minimum stays.
    struct Case {
        const char* name;
        int minPoints;
        double losersOver; // the losing-trick maximum less the hand's losers
        bool both;         // points and losers both required
        bool losersAsked;
        int expectedScore;
        int expectedMin;
    };
    const std::vector<Case> cases{
        {"losers met, points short", 20, 0.5, false, true, 5, 12},
        {"losers met exactly, points short", 26, 0.0, false, true, 5, 12},
        {"points met, losers missed", 10, -2.0, false, true, 5, 10},
        {"both met", 12, 1.0, false, true, 5, 12},
        {"both missed, the losers nearer", 20, -1.0, false, true, -1, 12},
        {"both missed, the points nearer", 13, -3.0, false, true, -1, 13},
        {"both missed far", 20, -4.0, false, true, -4, 12},
        {"both required, points short", 20, 0.5, true, true, -8, 20},
        {"only points asked", 20, 0.0, false, false, -8, 20},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"AQ32.K32.Q32.J32", "", "", ""}, North);
        Bidder& b = t.b;
        const THands& me = t.deal.MyHand();
        ASSERT_EQ(me.TotalPoints(), 12);
        b.ShownBlock = me.Shown;
        b.SetPointRange(c.minPoints, 40);
        if (c.losersAsked) b.ShownBlock.MaxLosers = me.AdjustedLosers() + c.losersOver;
        b.ShownBlock.PointsAndLosers = c.both;
        b.CallScore = 5;
        t.deal.CandidateCall = 4;
        b.BestScore = -50;
        b.CheckShownRanges();
        EXPECT_EQ(b.CallScore, c.expectedScore) << c.name;
        EXPECT_EQ(b.ShownBlock.MinPoints, c.expectedMin) << c.name;
    }
}

TEST(Veto, ShownLengthBeyondTheHandUnlessMarkedOverstated) {
    BidTable t;
    t.Deal({"AQ32.K32.Q32.J32", "", "", ""}, North);
    Bidder& b = t.b;
    for (bool marked : {false, true}) {
        b.ShownBlock = t.deal.MyHand().Shown;
        b.SetMinLen(3, 5);
        if (marked) b.ShownBlock.OverstatedSuit = 3;
        b.CallScore = 4;
        b.CheckShownRanges();
        EXPECT_EQ(b.CallScore, marked ? 4 : -200) << marked;
    }
    // Overstated once already: not again.
    t.deal.MyHand().Shown.OverstatedSuit = 3;
    b.ShownBlock = t.deal.MyHand().Shown;
    b.SetMinLen(3, 5);
    b.CallScore = 4;
    b.CheckShownRanges();
    EXPECT_EQ(b.CallScore, -200);
}

TEST(Veto, TooStrongACallBecomesTheFallbackWhenNothingElseWill) {
    // 23 points and no club stopper, without a strong two-club opening: the
    // suits are too short, notrump from 3NT up needs a club stopper, and of
    // the calls vetoed for strength alone 1D (at most 21) understates the
    // hand least, so it is made rather than passing, not 1NT (15-17).
    BidTable t;
    t.Set("2CIS", "WEAK");
    t.Set("2CHL", "5");
    t.Set("2CHH", "11");
    t.Deal({"AKQ2.AKQ2.KQ2.32", "", "", ""}, North);
    t.b.ChooseBid();
    EXPECT_EQ(t.deal.CallToMake, MakeBid(1, Diamonds));
    EXPECT_EQ(t.b.FallbackCall, MakeBid(1, Diamonds));
    ASSERT_TRUE(t.b.MakeCall());
    EXPECT_EQ(t.deal.Hands[North].LastMeaning, 38);
}

TEST(Veto, TheFallbackIsTheCallThatUnderstatesTheHandLeast) {
    // With every call vetoed because the hand is stronger than it shows, the
    // fallback is the call whose maximum comes nearest the hand (the best
    // score among equal maximums), not a preempt far below it.
    const std::vector<ExpectedCall> cases{
        {{"board 635: over 2C doubled, 10 HCP and seven diamonds: the jump to 3D (10-12), not "
          "the preempt 4D (3-6 HCP), which left every later call of the hand vetoed and 6D bid",
          "Precision",
          "Precision",
          {"QJT762.J96.8.765", "43.52.KQJT965.A4", "8.K84.A32.KQT982", "AK95.AQT73.74.J3"},
          South,
          0,
          {MakeBid(2, Clubs), CallDouble, CallPass}},
         MakeBid(3, Diamonds)},
    };
    for (const ExpectedCall& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        EXPECT_EQ(t.ChooseAfter(c.at.calls), c.call);
        EXPECT_NE(t.b.FallbackCall, CallPass);
    }
}

} // namespace
