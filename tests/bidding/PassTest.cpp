// The pass: what it shows by partner's last meaning and the state of the
// auction, the preference pass, and penalty doubles with the pass that
// leaves partner's double in.
#include "BidFixture.h"

#include "deal/DealState.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

void AllUser(BidTable& t) {
    for (auto& h : t.deal.Hands)
        h.HumanControlled = true;
    t.b.SetupBidContext();
}

// Rates the pass of the seat to call alone.
void RatePass(BidTable& t) {
    t.b.Choosing = false;
    t.b.EvaluateCandidateBid(2);
}

TEST(Pass, BeforeAnyOpeningItShowsAtMostTwelve) {
    BidTable t;
    t.Deal({"", "", "", ""});
    AllUser(t);
    RatePass(t);
    EXPECT_EQ(t.deal.CallMeaning, 27);
    EXPECT_EQ(t.b.ShownBlock.MaxPoints, 12);
    // Once the opponents have opened, the pass shows no limit.
    ASSERT_TRUE(t.Make(2));
    ASSERT_TRUE(t.Make(5)); // East 1H
    RatePass(t);
    EXPECT_EQ(t.deal.CallMeaning, 27);
    EXPECT_EQ(t.b.ShownBlock.MaxPoints, 40);
}

TEST(Pass, LeavingPartnersTakeoutDoubleInNeedsHonoursInTheirSuit) {
    struct Case {
        const char* hand;
        int score;
    };
    const std::vector<Case> cases{
        {"32.AQJ54.K32.Q32", 100},  // 7 HCP in hearts, five of them: 20 a card
        {"32.KJ654.A32.K32", -100}, // 4 HCP in hearts
        {"32.QJ654.AK2.K32", -100}, // 3 HCP in hearts
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", c.hand, ""}, West);
        AllUser(t);
        ASSERT_TRUE(t.Make(5)); // West 1H
        ASSERT_TRUE(t.Make(1)); // North doubles (recorded as a takeout double below)
        t.deal.Hands[North].LastMeaning = 49;
        ASSERT_TRUE(t.Make(2)); // East
        t.b.SetupBidContext();
        ASSERT_EQ(t.deal.CurrentSeat, South);
        RatePass(t);
        EXPECT_EQ(t.deal.CallMeaning, 29) << c.hand;
        EXPECT_EQ(t.b.ShownBlock.MinLength[2], 5) << c.hand;
        EXPECT_EQ(t.b.ShownBlock.MinPoints, 10) << c.hand;
        EXPECT_EQ(t.b.CallScore, c.score) << c.hand;
    }
}

TEST(Pass, OverADoubleOfOurOneNotrump) {
    // Partner's weak 1NT doubled on the right: meaning 35 with at most four
    // cards in every suit. The opener's own pass when the double comes in
    // fourth seat: meaning 31, every suit 2-4.
    BidTable t;
    t.Set("1NAL", "12");
    t.Set("1NAH", "14");
    t.Deal({"", "", "", ""});
    AllUser(t);
    ASSERT_TRUE(t.Make(7)); // North 1NT
    ASSERT_TRUE(t.Make(1)); // East doubles
    RatePass(t);
    EXPECT_EQ(t.deal.CallMeaning, 35);
    EXPECT_EQ(t.deal.CallAlert, 67);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(t.b.ShownBlock.MaxLength[s], 4);

    BidTable u;
    u.Set("1NAL", "12");
    u.Set("1NAH", "14");
    u.Deal({"", "", "", ""});
    AllUser(u);
    ASSERT_TRUE(u.Make(7)); // North 1NT
    ASSERT_TRUE(u.Make(2));
    ASSERT_TRUE(u.Make(2));
    ASSERT_TRUE(u.Make(1)); // West doubles in fourth seat
    RatePass(u);
    EXPECT_EQ(u.deal.CallMeaning, 31);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(u.b.ShownBlock.MinLength[s], 2);
        EXPECT_EQ(u.b.ShownBlock.MaxLength[s], 4);
    }
}

TEST(Pass, OfThreeNotrumpAfterTheRightHandOpponentPasses) {
    struct Case {
        const char* hand;
        int score;
    };
    const std::vector<Case> cases{
        {"Q32.K32.Q432.432", 70},   // balanced
        {"2.K32.Q5432.5432", 45},   // a singleton
        {"QJ8765.K32.Q2.32", -100}, // six spades opposite two: a major fit
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", c.hand, ""});
        AllUser(t);
        ASSERT_TRUE(t.Make(17)); // North 3NT
        ASSERT_TRUE(t.Make(2));
        RatePass(t);
        EXPECT_EQ(t.b.CallScore, c.score) << c.hand;
    }
}

TEST(Pass, APreferenceAtGameScoresByTheTrumps) {
    BidTable t;
    t.Deal({"", "", "Q32.K32.Q432.432", ""}, South);
    AllUser(t);
    Bidder& b = t.b;
    // Four hearts by partner after a long auction; three trumps opposite five.
    t.deal.LastContract = 23;
    t.deal.LastStrain = 2;
    t.deal.LastLevel = 4;
    t.deal.CallCount = 8;
    b.PartnerMeaning = 97;
    b.PartnerShown.MinLength[2] = 5;
    b.PartnerMin = 12;
    for (int pairMin : {20, 33}) {
        b.PairMinPoints = pairMin;
        b.ShownBlock = TShownRanges{};
        b.CallScore = 0;
        b.PreferencePass();
        EXPECT_EQ(b.CallScore, pairMin >= 33 ? 0 : 30) << pairMin; // 5 x (9 + 5 - 11) + 15
        EXPECT_EQ(b.ShownBlock.MinLength[2], 2);
        EXPECT_EQ(b.ShownBlock.FocusSuit, 2);
    }
}

TEST(Pass, OfOurAgreedSuitDoubledForPenaltyAtGame) {
    struct Case {
        const char* hand;
        int partnerHearts;
        int score;
    };
    const std::vector<Case> cases{
        {"Q32.K32.Q432.432", 5, 15},  // eight trumps
        {"Q3.K432.Q432.432", 5, 100}, // nine
        {"Q32.K32.Q432.432", 4, 2},   // seven
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", c.hand, ""}, South);
        AllUser(t);
        Bidder& b = t.b;
        t.deal.LastContract = 10; // 2H, doubled: game when made
        t.deal.LastStrain = 2;
        t.deal.LastLevel = 2;
        t.deal.DoubledState = 1;
        t.deal.DeclarerSeat = North;
        t.deal.OurMeanings = TMeaningSet{39};
        t.deal.RhoHand().LastMeaning = 29;
        b.PartnerMeaning = 97;
        b.PartnerShown.MinLength[2] = c.partnerHearts;
        b.ShownBlock = TShownRanges{};
        b.ShownBlock.AgreedStrain = 2;
        b.EvaluatePass();
        EXPECT_EQ(b.CallScore, c.score) << c.hand;
    }
}

TEST(Pass, PartnerMeaningsWithRulesOfTheirOwn) {
    struct Case {
        int partnerMeaning;
        int meaning;
        int score;
    };
    const std::vector<Case> cases{
        {155, 93, -250}, {34, 93, 10}, {52, 93, 10}, {125, 89, 0},
        {106, 28, 0},    {140, 28, 0}, {154, 28, 0}, // left undefined
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", "", ""});
        Bidder& b = t.b;
        b.PartnerMeaning = c.partnerMeaning;
        b.ShownBlock = TShownRanges{};
        b.EvaluatePass();
        EXPECT_EQ(t.deal.CallMeaning, c.meaning) << c.partnerMeaning;
        EXPECT_EQ(b.CallScore, c.score) << c.partnerMeaning;
    }
}

// ---------------------------------------------------------------------------
// Penalty doubles

TEST(PenaltyDouble, TheMarginBecomesTheScore) {
    struct Case {
        int margin, level;
        int score;
    };
    const std::vector<Case> cases{
        {1, 2, 65},           {2, 2, 85},   {3, 2, 150},
        {4, 5, 200},          {0, 4, -100}, // no spare trick at game: vetoed
        {0, 2, 23 + 20 - 46},               // below game: by the points, x = 20
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", "", ""});
        t.deal.LastLevel = static_cast<std::uint8_t>(c.level);
        t.b.CallScore = c.margin;
        t.b.ScorePenaltyMargin(20);
        EXPECT_EQ(t.b.CallScore, c.score) << c.margin << " " << c.level;
    }
}

TEST(PenaltyDouble, TrumpTricks) {
    struct Case {
        const char* trumps;
        int tricks;
    };
    const std::vector<Case> cases{
        {"AK", 2}, {"KQJ", 2}, {"AQ", 1}, {"5432", 0}, {"A65432", 3}, {"QJT9", 2},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", "", ""});
        THands& me = t.deal.MyHand();
        me.Suits[3].Cards = Ranks(c.trumps);
        me.Suits[3].Length = me.Suits[3].CountCards();
        t.deal.LastStrain = 3;
        EXPECT_EQ(t.b.TrumpTricks(), c.tricks) << c.trumps;
    }
}

TEST(PenaltyDouble, OfASlamAsksForALeadOrCountsASpareTrick) {
    struct Case {
        const char* hand;
        int partnerMin;
        int declarer; // relative: 1 left-hand opponent, 3 right-hand
        int score;
    };
    const std::vector<Case> cases{
        {"AK2.AK2.5432.432", 0, 1, 47},    // 4 quick tricks: a spare trick, 2 + 45
        {"32.-.765432.J5432", 0, 1, 100},  // void in their bid suit with trumps: a ruff
        {"32.-.765432.J5432", 0, 3, -100}, // ... but declarer sits on the right
        {"32.AK2.7654.5432", 0, 3, 100},   // the ace and king of the suit asked for
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({c.hand, "", "", ""});
        Bidder& b = t.b;
        // Six spades by the opponents; the left-hand opponent bid hearts.
        t.deal.LastContract = 31;
        t.deal.LastStrain = 3;
        t.deal.LastLevel = 6;
        t.deal.DeclarerSeat = static_cast<Seat>((t.deal.CurrentSeat + c.declarer) & 3);
        t.deal.LhoHand().Shown.FirstSuit = 2;
        b.PartnerMin = c.partnerMin;
        b.ShownBlock = TShownRanges{};
        b.RatePenaltyDouble();
        EXPECT_EQ(t.deal.CallMeaning, 34) << c.hand;
        EXPECT_EQ(b.CallScore, c.score) << c.hand;
    }
}

TEST(PenaltyDouble, LowDoubleOnValuesShowsHighCardPoints) {
    // Two spades doubled with few trump tricks but trump length and 22
    // combined points: score 10, high-card points from 22 less partner's.
    BidTable t;
    t.Deal({"5432.AQ2.KQ2.Q32", "", "", ""});
    Bidder& b = t.b;
    t.deal.LastContract = 11;
    t.deal.LastStrain = 3;
    t.deal.LastLevel = 2;
    b.PartnerMin = 10;
    b.PairMinPoints = 24;
    b.PartnerShown.MinLength[3] = 2;
    b.ShownBlock = TShownRanges{};
    b.RatePenaltyDouble();
    EXPECT_EQ(b.CallScore, 10);
    EXPECT_TRUE(b.ShownBlock.HcpOnly);
    EXPECT_EQ(b.ShownBlock.MinPoints, 12);
    EXPECT_EQ(b.ShownBlock.MinLength[3], 4);
}

} // namespace
