// Responder's call after opener's notrump rebid: the branches in their order,
// the notrump tests, new minor forcing, and the corrections after every
// branch.
#include "RaterFixture.h"

#include "deal/DealState.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

const int P = 2;

// 1D - 1H - 1NT (or the given rebid), South to call with the given hand.
struct NTRebidTable : BidTable {
    explicit NTRebidTable(const std::string& south, int rebid = 7) {
        Deal({"KQ3.A2.KJ876.Q32", "", south, ""}, North);
        for (int call : {4, P, 5, P, rebid, P})
            EXPECT_TRUE(Make(call));
        b.PartnerMeaning = 116;
        Card(NorthSouth, Items());
        Card(EastWest, Items());
    }
    std::vector<std::pair<std::string, std::string>> extra;
    std::vector<std::pair<std::string, std::string>> Items() const {
        auto items = StandardCard();
        items.insert(items.end(), extra.begin(), extra.end());
        return items;
    }
    void Tick(const std::string& code) {
        extra.push_back({code, "X"});
        Card(NorthSouth, Items());
        Card(EastWest, Items());
    }
    Rated Rate(int call) { return RateBy(*this, call, &Bidder::AfterOpenerNTRebid); }
};

const char* const FourHearts = "A54.QJ84.Q32.K54"; // 12, balanced, four hearts
const char* const FiveHearts = "A54.QJ984.Q3.K54"; // 12, five hearts

TEST(AfterOpenerNTRebid, TheContextOfTheSequence) {
    NTRebidTable t(FourHearts);
    EXPECT_EQ(t.deal.OpenerSeat, North);
    EXPECT_EQ(t.b.PartnerSuit, Diamonds);
    EXPECT_EQ(t.deal.MyHand().Shown.FirstSuit, Hearts);
    EXPECT_EQ(t.b.PartnerLastCall, 7);
}

TEST(OurSideBidNotrump, ANotrumpMeaningOrPartnersNotrumpCall) {
    struct Case {
        int partnerLastCall;
        int ourMeaning; // 0: none added
        bool expected;
    };
    const std::vector<Case> cases{
        {7, 0, true},   {12, 0, true},   {17, 0, true},    {22, 0, false},
        {10, 0, false}, {10, 41, true},  {10, 43, true},   {10, 67, true},
        {10, 78, true}, {10, 117, true}, {10, 116, false},
    };
    for (const Case& c : cases) {
        NTRebidTable t(FourHearts);
        t.b.PartnerLastCall = c.partnerLastCall;
        t.deal.OurMeanings = TMeaningSet{};
        if (c.ourMeaning) t.deal.OurMeanings.Add(c.ourMeaning);
        EXPECT_EQ(t.b.OurSideBidNotrump(), c.expected) << c.partnerLastCall << " " << c.ourMeaning;
    }
}

TEST(NewMinorForcing, AppliesOnlyWhenEveryConditionHolds) {
    // 1D - 1H - 1NT: 2C is new minor forcing with four hearts shown; 2D is
    // partner's suit.
    struct Case {
        const char* what;
        int call;
        bool nmf;
        bool expected;
    };
    const std::vector<Case> cases{
        {"2C", 8, true, true},
        {"not played", 8, false, false},
        {"partner's suit", 9, true, false},
        {"a jump", 13, true, false},
        {"a major", 10, true, false},
        {"level four", 18, true, false},
    };
    for (const Case& c : cases) {
        NTRebidTable t(FourHearts);
        if (c.nmf) t.Tick("NMF");
        const int call = c.call;
        t.deal.CandidateCall = static_cast<CallCode>(call);
        t.deal.CandidateLevel = static_cast<std::uint8_t>(BidLevel(call));
        t.b.JumpLevel = (call - t.deal.LastContract - 1) / 5;
        EXPECT_EQ(t.b.NewMinorForcingApplies(BidStrain(call)), c.expected) << c.what;
    }
    // Not when partner is not the opener, nor after a bid by the right-hand
    // opponent, nor once it has been used.
    auto base = [] {
        auto t = std::make_unique<NTRebidTable>(FourHearts);
        t->Tick("NMF");
        t->deal.CandidateCall = 8;
        t->deal.CandidateLevel = 2;
        t->b.JumpLevel = 0;
        return t;
    };
    EXPECT_TRUE(base()->b.NewMinorForcingApplies(Clubs));
    {
        auto t = base();
        t->deal.OpenerSeat = South;
        EXPECT_FALSE(t->b.NewMinorForcingApplies(Clubs));
    }
    {
        auto t = base();
        t->deal.RhoPassed = false;
        EXPECT_FALSE(t->b.NewMinorForcingApplies(Clubs));
    }
    {
        auto t = base();
        t->deal.MyHand().MeaningsShown.Add(11);
        EXPECT_FALSE(t->b.NewMinorForcingApplies(Clubs));
    }
    {
        auto t = base();
        t->deal.MyHand().Shown.MinLength[Hearts] = 5; // the major shown five long
        EXPECT_FALSE(t->b.NewMinorForcingApplies(Clubs));
    }
}

TEST(AfterOpenerNTRebid, NewMinorForcingIsAlertedAndScoredByTheMinor) {
    NTRebidTable t(FiveHearts);
    t.Tick("NMF");
    const Rated r = t.Rate(8); // 2C
    EXPECT_EQ(r.meaning, 11);
    EXPECT_EQ(r.alert, 6);
    // hcp in clubs 3 + 10 x 3 + 80 - call code 8.
    EXPECT_EQ(r.score, 3 + 30 + 80 - 8);
    EXPECT_EQ(r.shown.MinLength[Hearts], 5);
    EXPECT_EQ(r.shown.MinPoints, t.b.InviteNeed);
}

TEST(AfterOpenerNTRebid, TheBranchesInOrder) {
    struct Case {
        const char* what;
        const char* south;
        int call;
        int meaning;
        int score;
    };
    const std::vector<Case> cases{
        // Partner's suit at the two level: to play.
        {"2D preference", "A54.QJ84.Q932.K5", 9, 89, 4},
        // After 1NT with no short suit and three of partner's minor.
        {"2D on three, balanced", FourHearts, 9, 89, -100},
        // Hearts again without new minor forcing, balanced: 45 for a major
        // with the opening on our side, plus 4 for the last suit bid again.
        {"2H, five hearts", "A5.QJ984.Q32.K54", 10, 97, 45 + 4},
        // A new suit partner has not shown three of, with a short suit.
        {"2S, five spades", "AJ954.KQ84.2.K54", 11, 108, 10 * 5 + 5 + 5},
    };
    for (const Case& c : cases) {
        NTRebidTable t(c.south);
        const Rated r = t.Rate(c.call);
        EXPECT_EQ(r.meaning, c.meaning) << c.what;
        EXPECT_EQ(r.score, c.score) << c.what;
    }
}

TEST(AfterOpenerNTRebid, GerberIsFourClubsByJumpOnlyWhenPlayed) {
    struct Case {
        bool gerber;
        int meaning;
    };
    for (const Case& c : {Case{true, 5}, Case{false, 108}}) {
        NTRebidTable t("AJ54.KQJ84.Q4.A5");
        if (c.gerber) t.Tick("Gerb");
        const Rated r = t.Rate(18); // 4C over 1NT: a jump
        if (c.gerber) {
            EXPECT_EQ(r.meaning, 5);
            EXPECT_EQ(r.score, 90);
            EXPECT_EQ(r.shown.MinPoints, t.b.SlamTryNeed);
        } else {
            EXPECT_NE(r.meaning, 5);
        }
    }
}

TEST(AfterOpenerNTRebid, FourNotrumpAsksForAcesAndNeedsPartnersSuitOnlyWhenThereIsOne) {
    // With no notrump call on our side 4NT asks for aces in partner's
    // strain: the strain of partner's last call, or partner's first suit
    // when that call named none.
    struct Case {
        int partnerLastCall;
        int partnerSuit;
        int needSuit; // 4: no suit to read
    };
    const std::vector<Case> cases{
        {14, Diamonds, Diamonds}, // partner's 3D
        {15, Diamonds, Hearts},   // partner's 3H
        {1, Diamonds, Diamonds},  // a double: partner's first suit
        {1, 5, 4},                // a double and no suit shown: nothing to read
    };
    for (const Case& c : cases) {
        NTRebidTable t("AJ54.KQJ84.Q4.A5");
        t.b.PartnerLastCall = c.partnerLastCall;
        t.b.PartnerLastStrain = BidStrain(c.partnerLastCall);
        t.b.PartnerSuit = c.partnerSuit;
        t.deal.OurMeanings = TMeaningSet{};
        t.b.PartnerShown.MinLength[Diamonds] = 3;
        t.b.PartnerShown.MinLength[Hearts] = 4;
        ASSERT_FALSE(t.b.OurSideBidNotrump());
        Rated r;
        ASSERT_NO_THROW(r = t.Rate(22)) << c.partnerLastCall << " " << c.partnerSuit;
        EXPECT_EQ(r.meaning, 5);
        if (c.needSuit != 4) {
            EXPECT_EQ(r.shown.MinLength[c.needSuit], 8 - t.b.PartnerShown.MinLength[c.needSuit])
                << c.partnerLastCall;
        }
    }
}

TEST(AfterOpenerNTRebid, AfterTheSmolenCallTheTransferIntoTheAgreedMinor) {
    struct Case {
        int agreed;
        int call;
        int meaning;
    };
    const std::vector<Case> cases{
        {Diamonds, 13, 16}, // 3C, one strain below diamonds
        {Diamonds, 14, 28}, // 3D: nothing else is rated
        {Clubs, 12, 28},    // below clubs there is no suit
    };
    for (const Case& c : cases) {
        NTRebidTable t(FourHearts, 12);
        t.b.OwnLastMeaning = 17;
        t.deal.MyHand().Shown.AgreedStrain = static_cast<std::uint8_t>(c.agreed);
        const Rated r = t.Rate(c.call);
        EXPECT_EQ(r.meaning, c.meaning) << c.agreed << " " << c.call;
        if (c.meaning == 16) {
            EXPECT_EQ(r.alert, 60);
            EXPECT_EQ(r.score, 70);
            EXPECT_EQ(r.shown.MinLength[Diamonds], 6);
        }
    }
}

TEST(AfterOpenerNTRebid, AfterTheSmolenCallWithNoAgreedSuitTheCallIsRatedAsUsual) {
    // No agreed suit (none, or notrump): there is no suit above the strain
    // to transfer into; the candidate goes on through the other branches.
    for (int agreed : {4, 5}) {
        for (int call : {16, 17}) { // 3S and 3NT
            NTRebidTable t(FourHearts, 12);
            t.b.OwnLastMeaning = 17;
            t.deal.MyHand().Shown.AgreedStrain = static_cast<std::uint8_t>(agreed);
            Rated r;
            ASSERT_NO_THROW(r = t.Rate(call)) << agreed << " " << call;
            EXPECT_NE(r.meaning, 16);
        }
    }
}

TEST(AfterOpenerNTRebid, OverPartnersNotrumpAboveGameOnlySlamCalls) {
    NTRebidTable t("AJ54.KQJ84.Q4.A5");
    t.b.PartnerLastCall = 22; // 4NT
    t.deal.LastContract = 22;
    t.deal.MyHand().Shown.AgreedStrain = Hearts;
    const Rated agreed = t.Rate(25); // 5H
    EXPECT_EQ(agreed.score, 260);
    EXPECT_EQ(agreed.shown.MinLength[Hearts], t.b.FitTarget);
    const Rated other = t.Rate(26); // 5S
    EXPECT_EQ(other.score, 0);
}

TEST(AfterOpenerNTRebid, OverPartnersSlamNotrumpOnlyTheCheapestAgreedBidBelowSevenIsThePlace) {
    // Partner's 4NT, 5NT or 6NT with hearts agreed: the cheapest heart bid
    // below the seven level is the place to play (260); a jump or a grand in
    // hearts is a slam bid, rated below it as the slam try rates it, strong
    // hand or weak.
    struct Case {
        const char* what;
        int partnerCall;
        int call;
        bool place;
    };
    const std::vector<Case> cases{
        {"5H over 4NT", 22, 25, true},  {"6H over 4NT, a jump", 22, 30, false},
        {"6H over 5NT", 27, 30, true},  {"7H over 5NT, a jump", 27, 35, false},
        {"7H over 6NT", 32, 35, false},
    };
    for (const Case& c : cases) {
        for (const char* hand : {"AJ54.KQJ84.Q4.A5", "J654.QJ943.Q54.5"}) {
            auto over = [&] {
                auto t = std::make_unique<NTRebidTable>(hand);
                t->b.PartnerLastCall = static_cast<CallCode>(c.partnerCall);
                t->deal.LastContract = static_cast<CallCode>(c.partnerCall);
                t->deal.LastLevel = static_cast<std::uint8_t>(BidLevel(c.partnerCall));
                t->deal.LastStrain = 4;
                t->deal.MyHand().Shown.AgreedStrain = Hearts;
                return t;
            };
            auto t = over();
            const Rated r = t->Rate(c.call);
            if (c.place) {
                EXPECT_EQ(r.score, 260) << c.what << " " << hand;
                EXPECT_EQ(r.shown.MinLength[Hearts], t->b.FitTarget) << c.what;
                continue;
            }
            EXPECT_LT(r.score, 260) << c.what << " " << hand;
            auto slam = over();
            const Rated s = RateBy(*slam, c.call, &Bidder::SlamTry);
            EXPECT_EQ(r.meaning, s.meaning) << c.what << " " << hand;
            EXPECT_EQ(r.score, s.score) << c.what << " " << hand;
            EXPECT_EQ(r.shown.MinPoints, s.shown.MinPoints) << c.what << " " << hand;
        }
    }
}

TEST(AfterOpenerNTRebid, NotrumpWithASingletonOverstatesItAndAfterAStrongTwoClubsNoJumps) {
    // 2NT with a singleton club: the club is the suit shown longer than held.
    NTRebidTable t("AJ54.KQ84.QT32.5");
    const Rated r = t.Rate(12);
    ASSERT_EQ(r.meaning, 116);
    EXPECT_EQ(r.shown.OverstatedSuit, Clubs);
    EXPECT_EQ(r.score, 20);
    // After partner's strong two clubs every jump is refused.
    NTRebidTable strong(FourHearts);
    strong.deal.PartnerHand().MeaningsShown.Add(162);
    EXPECT_EQ(strong.Rate(17).score, -100); // 3NT over 1NT: a jump
}

TEST(AfterOpenerNTRebid, ThreeNotrumpWithAWideCombinedRangeAsksOnePointLess) {
    // 1D - 1H - 2NT - 3NT, partner 12-14: one point less, but never below
    // 24 - 12, once the pair may hold 28 or more.
    NTRebidTable t("A54.QJ84.Q32.K54", 12);
    t.b.PartnerMin = 12;
    t.b.PartnerMax = 14;
    t.b.PairMaxPoints = 28;
    const Rated wide = t.Rate(17);
    t.b.PairMaxPoints = 27;
    const Rated narrow = t.Rate(17);
    ASSERT_GT(narrow.shown.MinPoints, 24 - 12);
    EXPECT_EQ(wide.shown.MinPoints, narrow.shown.MinPoints - 1);
    t.b.PartnerMin = 13;
    t.b.PairMaxPoints = 28;
    const Rated floor = t.Rate(17);
    EXPECT_GE(floor.shown.MinPoints, 24 - 13);
}

TEST(AfterOpenerNTRebid, TheSecondSuitOfATwoSuiterByLevel) {
    // 1D - 1H - 1NT with six hearts and five spades: spades is the second
    // suit; hearts, ranking below, is shown six long.
    struct Case {
        int call;
        int minPts; // -1: kept from the level
        int maxPts; // -1: kept
    };
    NTRebidTable probe("J9854.KQT984.5.4");
    const int gameNeed = 26 - probe.b.PartnerMin;
    const int slamTryNeed = probe.b.SlamTryNeed;
    const std::vector<Case> cases{
        {11, -1, gameNeed - 1},    // 2S: below game
        {16, gameNeed, -1},        // 3S: a jump, below game
        {21, -1, slamTryNeed},     // 4S: game
        {26, slamTryNeed + 1, -1}, // 5S: above game
    };
    for (const Case& c : cases) {
        NTRebidTable t("J9854.KQT984.5.4");
        const Rated r = t.Rate(c.call);
        EXPECT_EQ(r.meaning, 108) << c.call;
        EXPECT_EQ(r.shown.MinLength[Hearts], 6) << c.call;
        EXPECT_EQ(r.shown.MinLength[Spades], 5) << c.call;
        if (c.minPts >= 0) {
            EXPECT_EQ(r.shown.MinPoints, c.minPts) << c.call;
        }
        if (c.maxPts >= 0) {
            EXPECT_EQ(r.shown.MaxPoints, c.maxPts) << c.call;
        }
        EXPECT_NE(r.score, -100) << c.call;
    }
}

TEST(AfterOpenerNTRebid, ANewSuitBelowTheOwnSuitShowsTheWindowPartnersRangeLeaves) {
    // 1D - 1H - 1NT - 2C or 3C with five clubs and a singleton: a minor
    // over notrump shows four, the range is what partner's leaves.
    struct Case {
        int call;
        int score;
        int lo, hi; // from partner's range: 0 or 26 - max, and 25 - max or 25 - min
    };
    NTRebidTable probe("A54.QJ84.5.KJ654");
    const int pMin = probe.b.PartnerMin, pMax = probe.b.PartnerMax;
    const std::vector<Case> cases{
        {8, 10 * 5 + 5 + 5, 0, 25 - pMax},               // 2C
        {13, 10 * 5 - 30 + 5 + 5, 26 - pMax, 25 - pMin}, // 3C, a jump
    };
    for (const Case& c : cases) {
        NTRebidTable t("A54.QJ84.5.KJ654");
        const Rated r = t.Rate(c.call);
        EXPECT_EQ(r.meaning, 108) << c.call;
        EXPECT_EQ(r.score, c.score) << c.call;
        EXPECT_EQ(r.shown.MinLength[Clubs], 4) << c.call;
        EXPECT_EQ(r.shown.MinPoints, c.lo) << c.call;
        EXPECT_EQ(r.shown.MaxPoints, std::max(c.lo, c.hi)) << c.call;
    }
}

} // namespace
