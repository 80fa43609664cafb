// Hand values during the auction: losing tricks with the controls
// correction, honours revalued round a shown suit, support points, the
// responder's length points over notrump, and the planned strain.
#include "BidFixture.h"

#include "deal/DealState.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

TEST(Valuation, LosingTricksWithTheControlsCorrection) {
    struct Case {
        const char* hand;
        int controls;
        double losers;
    };
    const std::vector<Case> cases{
        // AK32 1, K432 2, void 0, K6543 2; 6 controls against 13 HCP:
        // d = 6.998, one loser less.
        {"AK32.K432.-.K6543", 6, 4.0},
        {"5432.432.432.432", 0, 12.0},
        // QJ2 2, Q32 2.5, K2 1, A5432 2; d = 3.333 - 12: one loser more.
        {"QJ2.Q32.K2.A5432", 1, 8.5},
        // AK 0, KQ 1, A5432 2, 5432 3; d = 9.999 - 16 = -6.001: one more.
        {"AK.KQ.A5432.5432", 3, 7.0},
        // A 0 and K 1 (singletons), KQJ2 1, Q765432 2.5; controls 2 + 1 + 1.
        {"A.K.KQJ2.Q765432", 4, 4.5},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({c.hand, "", "", ""});
        EXPECT_EQ(t.deal.Hands[North].ControlCount, c.controls) << c.hand;
        EXPECT_DOUBLE_EQ(t.deal.Hands[North].LosingTricks, c.losers) << c.hand;
    }
}

TEST(Valuation, HonoursRoundTheShownSuit) {
    // A singleton king in the suit shown costs the left-hand opponent of the
    // caller 3 (its lowest card is the king) and the right-hand opponent 1.
    BidTable t;
    t.Deal({"", "K.5432.5432.5432", "", ""});
    t.deal.CurrentSeat = North;
    t.deal.SetCurrentSeat();
    Bidder& b = t.b;
    const int e = t.deal.Hands[East].ExtraPoints, w = t.deal.Hands[West].ExtraPoints;
    b.AdjustHonourValue(East, 3);
    EXPECT_EQ(t.deal.Hands[East].ExtraPoints, e - 3);
    t.deal.Hands[West].Suits[3].Cards = Ranks("K");
    b.AdjustHonourValue(West, 3);
    EXPECT_EQ(t.deal.Hands[West].ExtraPoints, w - 1);

    struct Case {
        const char* holding;
        int lhoChange, rhoChange;
        double lhoLoser, rhoLoser;
    };
    const std::vector<Case> cases{
        {"QJ", -1, -1, 0.0, 0.5},  // honours only: the lowest is the jack
        {"Q32", 1, -1, -0.5, 0.5}, // a queen over the bidder gains
        {"J32", 1, -1, 0.0, 0.0},  {"K32", 1, -1, 0.0, 0.0},
        {"AK2", 0, 0, 0.0, 0.0},   {"AKQJ2", 0, 0, 0.0, 0.0}, // 10 HCP: left alone
        {"KQ2", 1, -2, -0.5, 0.5},
    };
    for (const Case& c : cases) {
        for (int seat : {East, West}) {
            BidTable u;
            u.Deal({"", "", "", ""});
            u.deal.CurrentSeat = North;
            u.deal.SetCurrentSeat();
            THands& h = u.deal.Hands[seat];
            h.Suits[2].Cards = Ranks(c.holding);
            h.Suits[2].Length = h.Suits[2].CountCards();
            h.ExtraPoints = 0;
            h.LoserAdjust = 0.0;
            u.b.AdjustHonourValue(seat, 2);
            EXPECT_EQ(h.ExtraPoints, seat == East ? c.lhoChange : c.rhoChange)
                << c.holding << " " << seat;
            EXPECT_DOUBLE_EQ(h.LoserAdjust, seat == East ? c.lhoLoser : c.rhoLoser) << c.holding;
        }
    }
}

TEST(Valuation, OneCallMovesAPlayersExtraPointsByAtMostTwo) {
    // North's 1NT shows every suit; West (under it) holds Q2, J2, K2: -3 in
    // all, limited to -2.
    BidTable t;
    t.Deal({"", "", "", "Q32.J32.K32.5432"});
    t.deal.CurrentSeat = North;
    t.deal.SetCurrentSeat();
    t.deal.CallMeaning = 41;
    THands& w = t.deal.Hands[West];
    const int before = w.ExtraPoints;
    t.b.RevalueAfterCall(West);
    EXPECT_EQ(w.ExtraPoints, before - 2);
}

TEST(Valuation, SupportPointsWithFourFourFourOne) {
    // Four hearts opposite four: the club singleton counts 3, or 2 when
    // partner shows four clubs there.
    for (int partnerClubs : {0, 4}) {
        BidTable t;
        t.Deal({"AK32.KQ32.A432.5", "", "", ""});
        Bidder& b = t.b;
        THands& n = t.deal.Hands[North];
        n.ExtraPoints = 0;
        n.SupportCounted = false;
        n.Shown.AgreedStrain = 2;
        b.PartnerShown = TShownRanges{};
        b.PartnerShown.MinLength[2] = 4;
        b.PartnerShown.MinLength[0] = partnerClubs;
        b.AddSupportPoints(North, 2);
        EXPECT_EQ(n.ExtraPoints, partnerClubs == 4 ? 2 : 3) << partnerClubs;
        EXPECT_TRUE(n.SupportCounted);
        EXPECT_EQ(n.Shown.FocusSuit, 2);
        // Once per auction.
        b.AddSupportPoints(North, 2);
        EXPECT_EQ(n.ExtraPoints, partnerClubs == 4 ? 2 : 3);
    }
}

TEST(Valuation, LengthPointsOverPartnersNotrump) {
    struct Case {
        const char* hand;
        int partnerMax;
        int extra;
    };
    const std::vector<Case> cases{
        // 8.5 losers less 16 / 3 is over 1, but two length points add nothing.
        {"Q65432.5432.32.2", 17, 0},
        // 5.5 losers against a weak notrump (13 / 3): four length points add two.
        {"Q765432.65432.2.-", 14, 2},
        // ... against a strong one nothing.
        {"Q765432.65432.2.-", 17, 0},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({c.hand, "", "", ""});
        Bidder& b = t.b;
        THands& n = t.deal.Hands[North];
        n.ExtraPoints = 0;
        const int shownMax = n.Shown.MaxPoints;
        b.PartnerShown.MaxPoints = c.partnerMax;
        b.AddLengthPointsOverNotrump();
        EXPECT_EQ(n.ExtraPoints, c.extra) << c.hand;
        EXPECT_EQ(n.Shown.MaxPoints, shownMax + c.extra) << c.hand;
    }
}

TEST(Valuation, ThePlannedStrainPrefersAMajorFit) {
    // Eight spades, eight hearts and nine clubs between the hands: spades.
    BidTable t;
    t.Deal({"AK32.KQ32.-.65432", "", "", ""});
    Bidder& b = t.b;
    for (auto& h : t.deal.Hands)
        h.HumanControlled = true;
    b.SetupBidContext();
    t.deal.OurMeanings = TMeaningSet{37};
    b.PartnerShown.MinLength[3] = 4;
    b.PartnerShown.MinLength[2] = 4;
    b.PartnerShown.MinLength[0] = 4;
    b.TrackIntendedSuit();
    EXPECT_EQ(t.deal.Hands[North].Shown.AgreedStrain, 3);
    // With only passes by our side nothing is planned.
    t.deal.OurMeanings = TMeaningSet{27};
    b.TrackIntendedSuit();
    EXPECT_EQ(t.deal.Hands[North].Shown.AgreedStrain, NoSuit);
}

} // namespace
