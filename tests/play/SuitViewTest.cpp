// Each seat's view of each suit: ruffing flags, key cards, the refresh on a
// change of the suit's cards, the signalling agreements of the seat's side,
// and the card helpers the rules lean on.
#include "PlayFixture.h"

#include "deal/LogicError.h"

namespace {

using namespace tw;
using namespace tw::play;
using namespace tw::play::testing;

// West is void in clubs with one trump; South is void in diamonds.
struct SuitViews : PlayerTest {

    void Start(int strain, Seat declarer = North) {
        SetHands(g, "AKQ.AKQ.76.AKQJT", "JT98.JT9.5432.98", "2.876543.-.765432",
                 "76543.2.AKQJT98.-");
        SetContract(g, 4, strain, declarer);
        p.BeginPlay(4);
    }
};

TEST_F(SuitViews, InNotrumpNobodyRuffs) {
    Start(NoTrump);
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t) {
            p.SetSuitView(s, t);
            const SuitView& v = *p.CurrentView;
            EXPECT_EQ(v.AllTrumps, 0u);
            EXPECT_FALSE(v.ICanRuff || v.PartnerCanRuff || v.LhoCanRuff || v.RhoCanRuff ||
                         v.TheyCanRuff);
        }
}

TEST_F(SuitViews, RuffingFlagsFollowVoidsAndTrumpsLeft) {
    Start(Hearts);
    p.SetSuitView(North, Clubs);
    EXPECT_TRUE(p.CurrentView->RhoCanRuff); // West, void in clubs
    EXPECT_TRUE(p.CurrentView->TheyCanRuff);
    EXPECT_FALSE(p.CurrentView->LhoCanRuff);
    p.SetSuitView(North, Diamonds);
    EXPECT_TRUE(p.CurrentView->PartnerCanRuff); // South
    p.SetSuitView(South, Diamonds);
    EXPECT_TRUE(p.CurrentView->ICanRuff);
    const Holding clubsKey = (p.SetSuitView(North, Clubs), p.CurrentView->CardsKey);

    // East leads a trump and West plays its only one: a card of another suit
    // changes only the ruffing flags of the club view.
    PlayCards(p, "HJ H3 H2");
    p.SetSuitView(North, Clubs);
    EXPECT_FALSE(p.CurrentView->RhoCanRuff);
    EXPECT_FALSE(p.CurrentView->TheyCanRuff);
    EXPECT_EQ(p.CurrentView->CardsKey, clubsKey);

    // The take-back gives West its trump, and the flag comes back.
    p.TakeBackTo(0);
    p.SetSuitView(North, Clubs);
    EXPECT_TRUE(p.CurrentView->RhoCanRuff);
}

TEST_F(SuitViews, ACardOfTheSuitRefreshesEveryViewOfIt) {
    Start(Hearts);
    p.SetSuitView(West, Spades);
    p.SetSuitView(East, Spades);
    EXPECT_EQ(p.CurrentView->MyLowest, RankBit(8));
    EXPECT_EQ(p.CurrentView->TheirLongest, 3);
    PlayCards(p, "S8"); // East leads its lowest spade
    p.SetSuitView(East, Spades);
    EXPECT_EQ(p.CurrentView->MyLowest, RankBit(9));
    EXPECT_EQ(p.CurrentView->MySecond, RankBit(10));
    EXPECT_EQ(p.CurrentView->OurLongest, 5);
    p.SetSuitView(West, Spades);
    EXPECT_EQ(p.CurrentView->TheirSecond, RankBit(King)); // North's AKQ, South's 2
    EXPECT_EQ(p.CurrentView->OurSecond, RankBit(10));     // East's JT9, West's 76543
    EXPECT_EQ(p.CurrentView->TheirLongest, 3);
    EXPECT_EQ(p.CurrentView->OurCards, p.CardsOf(West, Spades) | p.CardsOf(East, Spades));
}

TEST_F(SuitViews, SingletonsAndVoidsHaveNoSecondAndNoLowestCard) {
    Start(Hearts);
    p.SetSuitView(South, Spades); // the singleton two
    EXPECT_EQ(p.CurrentView->MyLowest, TwoBit);
    EXPECT_EQ(p.CurrentView->MySecond, 0u);
    p.SetSuitView(South, Diamonds); // void
    EXPECT_EQ(p.CurrentView->MyLowest, 0u);
    EXPECT_EQ(p.CurrentView->MySecond, 0u);
}

TEST_F(SuitViews, SignallingAgreementsComeFromEachSeatsOwnSide) {
    struct Case {
        int strain;
        const char* northSouth;
        const char* eastWest;
        bool nsAttitude, nsCount, ewAttitude, ewCount;
    };
    const Case cases[] = {
        {NoTrump, "UPAN", "UPCN", true, false, false, true},
        {NoTrump, "UPAS", "UPCS", false, false, false, false}, // suit-contract codes
        {Hearts, "UPAS", "UPCS", true, false, false, true},
        {Hearts, "UPAN", "UPCN", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.northSouth);
        g.SideConventions[NorthSouth].Clear();
        g.SideConventions[EastWest].Clear();
        g.SideConventions[NorthSouth].Add(c.northSouth, "X");
        g.SideConventions[EastWest].Add(c.eastWest, "X");
        Start(c.strain);
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 4; ++t) {
                const SuitView& v = p.SuitViews[s][t];
                bool ns = (s & 1) == 0;
                EXPECT_EQ(v.UpsideDownAttitude, ns ? c.nsAttitude : c.ewAttitude);
                EXPECT_EQ(v.UpsideDownCount, ns ? c.nsCount : c.ewCount);
            }
    }
}

TEST_F(SuitViews, LowestCardAboveAndTopOfSequence) {
    Start(Hearts);
    p.SetSuitView(East, Spades); // J T 9 8
    struct Case {
        Holding c, lowest, top;
    };
    const Case cases[] = {
        {TwoBit, RankBit(8), RankBit(Jack)},                  // anything low: my lowest
        {RankBit(8), RankBit(8), RankBit(Jack)},              // at the card itself
        {RankBit(9) | RankBit(3), RankBit(9), RankBit(Jack)}, // a holding counts by its top
        {RankBit(10), RankBit(10), RankBit(Jack)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.LowestCardAbove(c.c), c.lowest) << HoldingText(c.c);
        EXPECT_EQ(p.TopOfSequence(c.lowest), c.top);
    }
    // Nothing held at or above the queen: the scan stops at the ace.
    EXPECT_THROW(p.LowestCardAbove(RankBit(Queen)), LogicError);
    EXPECT_THROW(p.LowestCardAbove(AceBit), LogicError);
    p.SetSuitView(South, Diamonds); // void
    EXPECT_THROW(p.LowestCardAbove(TwoBit), LogicError);
}

TEST_F(SuitViews, ReachingPartner) {
    Start(Hearts, South);
    // South's cards win nowhere, so North cannot put South on lead; North's
    // clubs would win but West ruffs them, and North's hearts are a safe
    // entry.
    EXPECT_FALSE(p.PartnerCanReachSafely(South, Hearts));
    EXPECT_TRUE(p.PartnerCanReachSafely(North, Spades));
    EXPECT_EQ(p.CurrentView, &p.SuitViews[West][Spades]); // the seat to play's view
    EXPECT_TRUE(p.PartnerReachesMe(South, Diamonds));     // South ruffs diamonds
    EXPECT_FALSE(p.PartnerReachesMe(North, Diamonds));    // South holds none
}

} // namespace

namespace {

using namespace tw;
using namespace tw::play;
using namespace tw::play::testing;

TEST(NewDeal, ForgetsTheLastDealsEvaluationsAndSignal) {
    // Every suit holds all thirteen cards when play starts, so an evaluation
    // kept from the last deal would match the new deal's cards and be used.
    auto evaluate = [](CardPlayer& p) {
        SetHands(p.G, "AKQJ.T98.765.432", "T98.AKQJ.432.765", "765.432.AKQJ.T98",
                 "432.765.T98.AKQJ");
        SetContract(p.G, 4, Hearts, South);
        p.BeginPlay(4);
        p.EvaluateSuit(North, Spades);
        const SuitView& v = p.SuitViews[North][Spades];
        return std::vector<int>{v.SureTricks,  v.NextTricks, v.LaterTricks,   v.HonourClass,
                                v.LengthClass, v.MyWinners,  v.PartnerWinners};
    };
    DealState g1;
    FakeClock clock;
    CardPlayer p1(g1, clock);
    // The last deal: North's spades were small.
    SetHands(g1, "5432.AKQ.AKQ.AKQ", "AKQ.JT98.JT98.JT", "JT98.765.765.987", "76.432.432.65432");
    SetContract(g1, 4, Hearts, South);
    p1.BeginPlay(4);
    p1.EvaluateSuit(North, Spades);
    p1.SignalHigh = true;

    p1.BeginPlay(4);
    EXPECT_FALSE(p1.SignalHigh);
    for (const auto& seat : p1.SuitViews)
        for (const auto& v : seat)
            EXPECT_EQ(v.EvalCardsKey, SuitView::NoEvaluation);

    DealState g2;
    CardPlayer p2(g2, clock);
    EXPECT_EQ(evaluate(p1), evaluate(p2));
}

} // namespace
