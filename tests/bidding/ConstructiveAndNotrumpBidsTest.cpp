// The constructive suit and notrump rater of the later rounds, the natural
// notrump bids and the unusual notrump: their cases, each in a position of
// its own.
#include "CompetitiveFixture.h"

#include "deal/DealState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace bidtest;

// A position: the hands, the dealer, the calls, then what earlier calls
// showed where their own rater is not the subject.
struct Position {
    std::array<std::string, 4> hands;
    int dealer;
    std::vector<std::string> calls;
    std::function<void(CompetitiveTable&)> shows = [](CompetitiveTable&) {};
    int vul = 0;
};

std::unique_ptr<CompetitiveTable> Arrange(const Position& p) {
    auto t = std::make_unique<CompetitiveTable>();
    t->Position(p.hands, p.dealer, p.calls, p.vul);
    p.shows(*t);
    return t;
}

// ---------------------------------------------------------------------------
// The constructive suit and notrump rater

// East opens 1C, South's 2C is Michaels (the majors), North passes it and
// East doubles: South, who named the clubs for his side, bids again.
const Position AfterOwnMichaels{{"", "", "KQJ76.AQT54.32.4", ""},
                                East,
                                {"1C", "2C", "P", "P", "X"},
                                [](CompetitiveTable& t) { t.Shows(South, 53); }};

// East opens 1S, South's 2NT is unusual (the minors), North passes it and
// East doubles.
const Position AfterOwnUnusualNT{{"", "", "4.32.KQJ76.AQT54", ""},
                                 East,
                                 {"1S", "2NT", "P", "P", "X"},
                                 [](CompetitiveTable& t) { t.Shows(South, 66); }};

// 1D - 1S - 2C: the responder's 2H is the fourth suit.
const Position FourthSuitPosition{{"A2.K3.KQJ76.Q987", "", "KQ765.A42.43.J32", ""},
                                  North,
                                  {"1D", "P", "1S", "P", "2C", "P"},
                                  [](CompetitiveTable& t) {
                                      t.Shows(North, 95, Diamonds, 4);
                                      THands& n = t.deal.Hands[North];
                                      n.Shown.SecondSuit = Clubs;
                                      n.Shown.MinLength[Clubs] = 4;
                                      t.b.SetupBidContext();
                                  }};

// 1D - 1S - P - P - 2C - P: South, who has shown nothing, bids after
// opener's new suit.
const Position PassedResponderAgain{{"", "", "32.AQJ976.K32.54", ""},
                                    North,
                                    {"1D", "1S", "P", "P", "2C", "P"},
                                    [](CompetitiveTable& t) { t.Shows(North, 95, Clubs, 4); }};

// East opens 1S, South's 2NT is unusual, West jumps to game and North and
// East pass.
const Position UnusualNTOverTheirGame{
    {"", "", "4.32.KQJ76.AQT54", ""}, East, {"1S", "2NT", "4S", "P", "P"}, [](CompetitiveTable& t) {
        t.Set("2NLo", "X");
        t.Shows(South, 66);
    }};

// North opens 1D, East overcalls 1S, South and West pass: the opener, with
// partner's pass inside the range of the negative double, rebids.
const Position OpenerAfterPartnersPass{
    {"-.A3.KQJ865.AKJ54", "", "", ""}, North, {"1D", "1S", "P", "P"}};

TEST(ConstructiveSuitBid, TheCasesThatOpenTheRater) {
    struct Case {
        const char* what;
        const Position* position;
        std::string call;
        int meaning, score, alert;
        std::function<void(const Rated&, CompetitiveTable&)> more = [](const Rated&,
                                                                       CompetitiveTable&) {};
    };
    const std::vector<Case> cases{
        // After his own Michaels the cue bidder names his suit: 250 less the
        // distance for a minor, 200 less it for a major, four cards shown.
        {"Michaels, the cheapest minor", &AfterOwnMichaels, "2D", 108, 249, 0,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Diamonds], 4); }},
        {"Michaels, a major", &AfterOwnMichaels, "2H", 108, 198, 0,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Hearts], 4); }},
        // After his own unusual notrump: a five-card suit to play, 100 less
        // the distance; a jump is refused.
        {"unusual notrump, 3C", &AfterOwnUnusualNT, "3C", 89, 99, 0,
         [](const Rated& r, CompetitiveTable&) { EXPECT_EQ(r.shown.MinLength[Clubs], 5); }},
        {"unusual notrump, 3D", &AfterOwnUnusualNT, "3D", 89, 98, 0},
        {"unusual notrump, a jump", &AfterOwnUnusualNT, "4C", 89, -100, 0},
        // 4NT after his own unusual notrump is another unusual notrump:
        // 15 points, 18 vulnerable.
        {"unusual notrump, 4NT", &AfterOwnUnusualNT, "4NT", 66, 50, 0,
         [](const Rated& r, CompetitiveTable& t) {
             EXPECT_EQ(r.shown.MinPoints, t.deal.BidderVulnerable ? 18 : 15);
         }},
    };
    for (const Case& c : cases) {
        auto t = Arrange(*c.position);
        const Rated r = t->RateWith(Bid(c.call), &Bidder::ConstructiveSuitBid);
        EXPECT_EQ(r.meaning, c.meaning) << c.what;
        EXPECT_EQ(r.score, c.score) << c.what;
        EXPECT_EQ(r.alert, c.alert) << c.what;
        c.more(r, *t);
    }
    // A jump new suit from a hand that has shown nothing, with the
    // right-hand opponent passing, has no meaning and is rejected; without
    // the jump it is a new suit.
    {
        auto t = Arrange(PassedResponderAgain);
        EXPECT_EQ(t->RateWith(Bid("3H"), &Bidder::ConstructiveSuitBid).meaning, 28);
        EXPECT_EQ(t->Evaluate(Bid("3H")).score, -200);
        EXPECT_EQ(t->RateWith(Bid("2H"), &Bidder::ConstructiveSuitBid).meaning, 108);
    }
    // Vulnerable, the unusual 4NT shows 18.
    Position vulnerable = AfterOwnUnusualNT;
    vulnerable.vul = 1;
    auto t = Arrange(vulnerable);
    EXPECT_EQ(t->RateWith(Bid("4NT"), &Bidder::ConstructiveSuitBid).shown.MinPoints, 18);
}

TEST(ConstructiveSuitBid, AfterHisOwnLeadDirectingDoubleNothingIsRated) {
    // Own last meaning 34, the lead-directing double of a slam: every
    // candidate stays undefined.
    auto t = Arrange(PassedResponderAgain);
    t->b.OwnLastMeaning = 34;
    for (const char* call : {"1NT", "2H", "3H", "2NT", "4S"})
        EXPECT_EQ(t->RateWith(Bid(call), &Bidder::ConstructiveSuitBid).meaning, 28) << call;
}

TEST(ConstructiveSuitBid, TheFourthSuitByTheCardsItem) {
    // The fourth suit at the two level: with "4SF1" it is forcing one round
    // on 9 points (alert 135), with "4SFG" forcing to game on the points for
    // game less 2 (alert 68); either way it shows no stopper there and five
    // cards in the bidder's own suit.
    struct Case {
        const char* item;
        int alert;
        int minPoints; // -1: the points for game less 2
    };
    for (const Case& c : {Case{"4SF1", 135, 9}, Case{"4SFG", 68, -1}}) {
        auto t = Arrange(FourthSuitPosition);
        t->Set(c.item, "X");
        const Rated r = t->RateWith(Bid("2H"), &Bidder::ConstructiveSuitBid);
        EXPECT_TRUE(t->b.FourthSuitApplies()) << c.item;
        EXPECT_EQ(r.meaning, 87) << c.item;
        EXPECT_EQ(r.alert, c.alert) << c.item;
        EXPECT_EQ(r.shown.MinPoints, c.minPoints >= 0 ? c.minPoints : t->deal.GameNeed - 2)
            << c.item;
        EXPECT_EQ(r.shown.Stopper[Hearts], -1) << c.item;
        EXPECT_EQ(r.shown.MinLength[Spades], 5) << c.item;
        EXPECT_EQ(r.score, 65) << c.item;
    }
    // Without either item 2H is a natural new suit.
    auto t = Arrange(FourthSuitPosition);
    EXPECT_NE(t->RateWith(Bid("2H"), &Bidder::ConstructiveSuitBid).meaning, 87);
}

TEST(ConstructiveSuitBid, TheOpenersRebidAfterPartnersPassAsksForGameValuesOrFewLosers) {
    // 1D - 1S - P - P: a new suit asks 5 x the jump + 3 x the level + 9
    // points, or, with a 6-5 shape, the losing tricks of the vulnerability
    // margin + 5.3 less the level; the suit shown at the smaller of level + 2
    // and one card short of a fit. Made on its few losers, the call shows the
    // points the bidder holds, not the 23 asked.
    struct Case {
        const char* call;
        int minPoints;
        int minClubs;
    };
    for (const Case& c : {Case{"2C", 15, 4}, Case{"3C", 23, 5}, Case{"4C", 31, 6}}) {
        auto t = Arrange(OpenerAfterPartnersPass);
        ASSERT_TRUE(t->b.OpenerNegativeDoubleCase()) << c.call;
        const int level = BidLevel(Bid(c.call));
        const Rated r = t->RateWith(Bid(c.call), &Bidder::ConstructiveSuitBid);
        EXPECT_EQ(r.meaning, 108) << c.call;
        EXPECT_EQ(r.score, 20) << c.call;
        EXPECT_EQ(r.shown.MinPoints, c.minPoints) << c.call;
        EXPECT_EQ(r.shown.MinLength[Clubs], c.minClubs) << c.call;
        EXPECT_DOUBLE_EQ(r.shown.MaxLosers,
                         t->b.VulMargin(t->deal.RelativeVul[NorthSouth]) + 5.3 - level)
            << c.call;
    }
    auto t = Arrange(OpenerAfterPartnersPass);
    const THands& north = t->deal.Hands[North];
    const Rated made = t->Evaluate(Bid("3C"));
    EXPECT_GE(made.score, 0);
    EXPECT_EQ(made.shown.MinPoints, north.TotalPoints());
}

// ---------------------------------------------------------------------------
// Natural notrump

// 1H - 2D - 3C: the responder, every suit held, bids 3NT without a jump.
const Position ThreeNotrumpPosition{
    {"A2.KQ987.3.AJ765", "", "KQ4.J3.AQ985.K82", ""}, North, {"1H", "P", "2D", "P", "3C", "P"}};

TEST(NaturalNTBid, ByLevelAndBySequence) {
    {
        // A balanced 3NT with every suit stopped: 60 for the stoppers and 20
        // for the four suits held by a hand with no short suit.
        auto t = Arrange(ThreeNotrumpPosition);
        const Rated r = t->RateWith(Bid("3NT"), &Bidder::NaturalNTBid);
        EXPECT_EQ(r.meaning, 116);
        EXPECT_EQ(r.score, 80);
    }
    {
        // 1NT scores 2 whatever it shows.
        auto t = Arrange(OpenerAfterPartnersPass);
        EXPECT_EQ(t->RateWith(Bid("1NT"), &Bidder::NaturalNTBid).score, 2);
    }
    {
        // Four notrump after partner's pass is no ace ask: undefined.
        auto t = Arrange(OpenerAfterPartnersPass);
        EXPECT_EQ(t->RateWith(Bid("4NT"), &Bidder::NaturalNTBid).meaning, 28);
    }
    {
        // ... unless the bidder made an unusual notrump before: then it is
        // another one.
        auto t = Arrange(UnusualNTOverTheirGame);
        auto u = Arrange(UnusualNTOverTheirGame);
        const Rated r = t->RateWith(Bid("4NT"), &Bidder::NaturalNTBid);
        const Rated unusual = u->RateWith(Bid("4NT"), &Bidder::UnusualNTBid);
        EXPECT_EQ(r.meaning, 66);
        EXPECT_EQ(r.score, unusual.score);
        EXPECT_EQ(r.shown.MinPoints, unusual.shown.MinPoints);
    }
    {
        // Otherwise 4NT asks for aces; with no strain agreed it scores at
        // most 2.
        auto t = Arrange(ThreeNotrumpPosition);
        t->deal.MyHand().Shown.AgreedStrain = 5;
        const Rated r = t->RateWith(Bid("4NT"), &Bidder::NaturalNTBid);
        EXPECT_EQ(r.meaning, 5);
        EXPECT_LE(r.score, 2);
    }
    {
        // Five notrump and higher place the contract.
        auto t = Arrange(ThreeNotrumpPosition);
        auto u = Arrange(ThreeNotrumpPosition);
        for (const char* call : {"5NT", "6NT", "7NT"}) {
            const Rated r = t->RateWith(Bid(call), &Bidder::NaturalNTBid);
            const Rated place = u->RateWith(Bid(call), &Bidder::PlaceContract);
            EXPECT_EQ(r.meaning, place.meaning) << call;
            EXPECT_EQ(r.score, place.score) << call;
        }
    }
}

// ---------------------------------------------------------------------------
// Unusual notrump

TEST(UnusualNTBid, TheTwoSuitsAndThePointsByVulnerability) {
    // East opens 1S and South's 2NT shows the two lowest unbid suits (the
    // minors), five cards each: 14 points less twice the vulnerability
    // margin, or the losing tricks; a hand of 13 to 16 points is refused.
    struct Case {
        const char* what;
        const char* south;
        int vul; // South's side: 0 none, 1 NS, 2 EW
        int minPoints;
        int score;
    };
    const std::vector<Case> cases{
        {"favourable", "4.32.KQJ76.QT954", 2, 6, 250},
        {"equal", "4.32.KQJ76.QT954", 0, 8, 250},
        {"unfavourable", "4.32.KQJ76.QT954", 1, 10, 250},
        {"14 points", "4.32.KQJ76.AKT54", 0, 8, -100},
    };
    for (const Case& c : cases) {
        CompetitiveTable t;
        t.Set("2NLo", "X");
        t.Position({"", "", c.south, ""}, East, {"1S"}, c.vul);
        const Rated r = t.RateWith(Bid("2NT"), &Bidder::UnusualNTBid);
        EXPECT_EQ(r.meaning, 66) << c.what;
        EXPECT_EQ(r.score, c.score) << c.what;
        if (c.score < 0) continue;
        EXPECT_EQ(r.shown.MinPoints, c.minPoints) << c.what;
        EXPECT_EQ(r.shown.TwoSuitFirst, Clubs) << c.what;
        EXPECT_EQ(r.shown.TwoSuitSecond, Diamonds) << c.what;
        EXPECT_EQ(r.shown.MinLength[Clubs], 5) << c.what;
        EXPECT_EQ(r.shown.MinLength[Diamonds], 5) << c.what;
        EXPECT_TRUE(r.shown.PointsAndLosers) << c.what;
    }
}

TEST(UnusualNTBid, WhereItIsNotRated) {
    struct Case {
        const char* what;
        const char* item;
        std::vector<std::string> calls;
        std::string call;
        int meaning;
    };
    const std::vector<Case> cases{
        {"over 1S", "2NLo", {"1S"}, "2NT", 66},
        {"the one level", "2NLo", {"1C"}, "1NT", 28},
        {"the three level", "2NLo", {"1S"}, "3NT", 28},
        {"a double jump", "2NLo", {"1C"}, "3NT", 28},
        {"neither item ticked", "", {"1S"}, "2NT", 28},
        {"over one notrump without the item", "", {"1NT"}, "2NT", 66},
        {"the minors by 2NMi over 1D", "2NMi", {"1D"}, "2NT", 66},
    };
    for (const Case& c : cases) {
        CompetitiveTable t;
        if (*c.item) t.Set(c.item, "X");
        t.Position({"", "", "4.32.KQJ76.QT954", ""}, East, c.calls);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::UnusualNTBid);
        EXPECT_EQ(r.meaning, c.meaning) << c.what;
    }
    // With "2NMi" over a diamond opening both suits are the minors, one of
    // them the opponents': refused.
    CompetitiveTable t;
    t.Set("2NMi", "X");
    t.Position({"", "", "4.32.KQJ76.QT954", ""}, East, {"1D"});
    EXPECT_EQ(t.RateWith(Bid("2NT"), &Bidder::UnusualNTBid).score, -100);
}

} // namespace
