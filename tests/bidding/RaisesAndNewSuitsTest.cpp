// The raters for later suit bids that other families hand their candidates
// to: the raise by level, the preference between partner's two suits, the
// general new-suit rater, responder's rebid, the cue bids of the opponents'
// suit and our bids over their two-suited call. Each is rated alone in a
// real position, one table of cases per rater.
#include "CompetitiveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bidtest;

// An auction and the hands it was bid on; South is to call.
struct Auction {
    std::string north;
    std::vector<std::string> calls;
    int dealer = North;
};

// What a case expects of the candidate: meaning, score, point range and
// losing-trick maximum in that order, then the alert and the lengths; a
// value left at its default is not checked.
struct Expect {
    Expect(int meaning = -1, int score = -1000, int minPoints = -1, int maxPoints = -1,
           double maxLosers = -1)
        : meaning(meaning), score(score), minPoints(minPoints), maxPoints(maxPoints),
          maxLosers(maxLosers) {}
    Expect& Alert(int a) {
        alert = a;
        return *this;
    }
    Expect& MinLen(int suit, int n) {
        minLength.emplace_back(suit, n);
        return *this;
    }
    Expect& MaxLen(int suit, int n) {
        maxLength.emplace_back(suit, n);
        return *this;
    }

    int meaning, score, minPoints, maxPoints;
    double maxLosers;
    int alert = -1;
    std::vector<std::pair<int, int>> minLength; // (suit, fewest cards shown)
    std::vector<std::pair<int, int>> maxLength; // (suit, most cards allowed)
};

void Check(const Rated& r, const Expect& e) {
    if (e.meaning >= 0) {
        EXPECT_EQ(r.meaning, e.meaning);
    }
    if (e.score > -1000) {
        EXPECT_EQ(r.score, e.score);
    }
    if (e.minPoints >= 0) {
        EXPECT_EQ(r.shown.MinPoints, e.minPoints);
    }
    if (e.maxPoints >= 0) {
        EXPECT_EQ(r.shown.MaxPoints, e.maxPoints);
    }
    if (e.maxLosers >= 0) {
        EXPECT_DOUBLE_EQ(r.shown.MaxLosers, e.maxLosers);
    }
    if (e.alert >= 0) {
        EXPECT_EQ(r.alert, e.alert);
    }
    for (const auto& [suit, n] : e.minLength)
        EXPECT_EQ(r.shown.MinLength[suit], n) << "suit " << suit;
    for (const auto& [suit, n] : e.maxLength)
        EXPECT_EQ(r.shown.MaxLength[suit], n) << "suit " << suit;
}

struct RaterCase {
    std::string name;
    Auction auction;
    std::string south;
    std::string call;
    Expect expect;
    // What an earlier call showed, where it matters and is not made here.
    std::function<void(CompetitiveTable&)> given = nullptr;
};

void RunCases(const std::vector<RaterCase>& cases, void (Bidder::*rater)(),
              const std::vector<std::pair<std::string, std::string>>& card = {}) {
    for (const RaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitiveTable t;
        for (const auto& [code, value] : card)
            t.Set(code, value);
        t.Position({c.auction.north, "", c.south, ""}, c.auction.dealer, c.auction.calls);
        ASSERT_EQ(t.SeatToCall(), South);
        if (c.given) c.given(t);
        Check(t.RateWith(Bid(c.call), rater), c.expect);
    }
}

// 1H - 1S - 3H: partner rebid his hearts, 18-22.
const Auction HeartsRebid{"A4.AKJ963.KQ5.J4", {"1H", "P", "1S", "P", "3H", "P"}};
// 1H - 2C - 2S: partner's second suit; hearts is still his first.
const Auction SpadesSecond{"AKQ4.AKJ63.52.T4", {"1H", "P", "2C", "P", "2S", "P"}};

TEST(RaiseByLevel, TheLevelRulesScoreStandsOverTheLengthScore) {
    const std::vector<RaterCase> cases{
        // Game in partner's major without a jump scores 45, not by length.
        {"4H on a minimum", HeartsRebid, "KQJ65.Q82.832.T8", "4H", {68, 45, 7, 14}},
        // More than the raise allows: 30, so that a stronger call is preferred.
        {"4H on slam values", HeartsRebid, "KQJ65.Q82.AJ3.K8", "4H", {68, 30, -1, 12}},
        // A small slam when partner has shown no losing tricks: at most 2.5;
        // an unguarded doubleton refuses it.
        {"6H, guarded", SpadesSecond, "J92.Q82.A7.AKQJ5", "6H", {68, 60, 20, 22, 2.5}},
        {"6H, unguarded doubleton",
         SpadesSecond,
         "J92.Q82.76.AKQJ5",
         "6H",
         {68, -100, 20, 22, 2.5}},
    };
    RunCases(cases, &Bidder::RaiseByLevel);
}

// South opened 1D and rebid 2D; partner showed five hearts, then four spades.
const Auction HeartsThenSpades{
    "AT85.AQ984.Q.T52", {"1D", "P", "1H", "P", "2D", "P", "2S", "P"}, South};
// South opened 1D and rebid 1NT; partner showed four spades, then hearts.
const Auction SpadesThenHearts{
    "AQJT85.AQ98.Q.T5", {"1D", "P", "1S", "P", "1N", "P", "2H", "P"}, South};

TEST(PartnerSuitPreference, BetweenPartnersTwoSuitsByTheFit) {
    const std::vector<RaterCase> cases{
        // Never to a suit the bidder is void in; one card short is allowed.
        {"void", HeartsThenSpades, "K63..AKT9432.J76", "3H", Expect(68, -100)},
        {"singleton", HeartsThenSpades, "K63.7.AKT9432.J6", "3H", Expect(68, 1)},
        // As many cards together in both suits: partner's first suit at the
        // level of his last bid scores 50, at a higher level 4.
        {"equal fits, higher", HeartsThenSpades, "K63.76.AKT942.J6", "3H", Expect(68, 4)},
        {"equal fits, same level", SpadesThenHearts, "K6.763.AKT94.J63", "2S", Expect(68, 50)},
    };
    RunCases(cases, &Bidder::TrumpSuitBid);
}

// 1C - 1H - 1S: partner's new suit above his first; South to rebid.
const Auction ClubsThenSpades{"AQ43.K2.Q5.KJ932", {"1C", "P", "1H", "P", "1S", "P"}};

TEST(RespondersRebid, HisOwnSuitAgainAndTheFourthSuit) {
    const std::string hearts6 = "K2.AQJT54.K32.54", hearts5 = "K2.AQJT5.K432.54";
    const std::vector<RaterCase> cases{
        // The suit again: five cards without a jump, six and 13 points for a
        // single jump, and a double jump is refused.
        {"2H", ClubsThenSpades, hearts5, "2H", Expect(97).MinLen(Hearts, 5)},
        {"3H, a single jump", ClubsThenSpades, hearts6, "3H", Expect(98, 70, 13).MinLen(Hearts, 6)},
        {"4H, a double jump", ClubsThenSpades, hearts6, "4H", Expect(98, -100)},
        // The fourth suit, forcing to game by the card: five hearts, at most
        // four clubs and three spades.
        {"2D, fourth suit", ClubsThenSpades, hearts5, "2D",
         Expect(87, 100, 13).Alert(68).MinLen(Hearts, 5).MaxLen(Clubs, 4).MaxLen(Spades, 3)},
        // Preference to partner's first suit at the two level: at most 10.
        {"2C, preference", ClubsThenSpades, "K2.AQJT5.32.Q876", "2C", Expect(68, 10, -1, 10)},
    };
    RunCases(cases, &Bidder::RespondersRebid, {{"4SFG", "X"}});
}

// 1H - 1S - 2H: partner rebid his hearts; the opponents silent.
const Auction HeartsAgain{"A4.AKJ963.K95.J4", {"1H", "P", "1S", "P", "2H", "P"}};
// 1H - 1S - 2C doubled for penalty on South's right.
const Auction ClubsDoubled{"A4.AKJ963.K95.J4", {"1H", "P", "1S", "P", "2C", "X"}};
// 1H (X) P (1S) 2H: the opponents' takeout double.
const Auction OverTheirDouble{"A4.AKJ963.K95.J4", {"1H", "X", "P", "1S", "2H", "P"}};
// South opened 1S and partner raised.
const Auction SpadesRaised{"", {"1S", "P", "2S", "P"}, South};

TEST(NewSuitOrRaise, NewSuitsRescuesAndTheSlamCaps) {
    auto heartsAgreed = [](CompetitiveTable& t) { t.Hand(South).Shown.AgreedStrain = Hearts; };
    auto noneAgreed = [](CompetitiveTable& t) { t.Hand(South).Shown.AgreedStrain = 5; };
    auto penaltyDouble = [](CompetitiveTable& t) { t.Shows(East, 29); };
    const std::vector<RaterCase> cases{
        // A new suit at the three level with 22 points together after
        // partner's rebid refuses, once a trump suit is agreed.
        {"3C, hearts agreed", HeartsAgain, "KQJ65.Q82.32.T85", "3C", Expect(108, -100),
         heartsAgreed},
        {"3C, nothing agreed", HeartsAgain, "KQJ65.Q82.32.T85", "3C", Expect(108, 30), noneAgreed},
        // Out of partner's doubled suit into five cards, at most one club.
        {"2D rescue", ClubsDoubled, "KQJ65.2.QJT87.T8", "2D",
         Expect(89).MinLen(Diamonds, 5).MaxLen(Clubs, 1), penaltyDouble},
        // After their takeout double any new suit from the three level: -1.
        {"3C over their double", OverTheirDouble, "QJ65.Q8.Q2.KT985", "3C", Expect(108, -1)},
        // A jump above game in the agreed suit, with a control to show below
        // three spades (the heart ace), is capped at 1.
        {"5S, nothing cheaper", SpadesRaised, "AKQJ9.QJ2.QJ3.QJ", "5S", Expect(68, 8)},
        {"5S, a cheaper control", SpadesRaised, "AKQJ9.AJ2.QJ3.QJ", "5S", Expect(68, 1)},
    };
    RunCases(cases, &Bidder::NewSuitOrRaise);
}

// 1C or 1D by partner and their 1S overcall; 1H and 1S.
const Auction DiamondsOvercalled{"A4.K963.AK95.J42", {"1D", "1S"}};
const Auction ClubsOvercalled{"A4.K963.AK9.J542", {"1C", "1S"}};
const Auction HeartsOvercalled{"A4.AK963.K95.J42", {"1H", "1S"}};

TEST(CueBidTheirSuit, ByTheCardThenASplinterHigherUp) {
    auto fourDiamonds = [](CompetitiveTable& t) { t.Shows(North, 38, Diamonds, 4); };
    const std::vector<RaterCase> cases{
        // "(Q" LIMIT: eight diamonds together with partner's four, 11 or more.
        {"limit raise", DiamondsOvercalled, "Q32.A82.QJ32.T85", "2S",
         Expect(68, -1000, 11).Alert(65).MinLen(Diamonds, 4), fourDiamonds},
        // With "MRSp" a single jump below game in partner's major is a
        // splinter: at most one spade, four hearts, game values.
        {"splinter", HeartsOvercalled, "2.QJ82.AQ32.K853", "3S",
         Expect(83, 150, 13).Alert(51).MinLen(Hearts, 4).MaxLen(Spades, 1)},
        // At game in partner's suit it means nothing.
        {"at game", HeartsOvercalled, "2.QJ82.AQ32.K853", "4S", Expect(28)},
    };
    RunCases(cases, &Bidder::CueBidTheirSuit, {{"(Q", "LIMIT "}, {"MRSp", "X"}});
    // "(Q" WESTER: a stopper ask on game values but one.
    RunCases({{"Western cue", ClubsOvercalled, "Q32.A82.QJ32.KT8", "2S", Expect(4, 20).Alert(3)}},
             &Bidder::CueBidTheirSuit, {{"(Q", "WESTER"}});
}

// 1H and their unusual 2NT: clubs and diamonds, spades our cue suit.
const Auction HeartsThenUnusual{"A4.AK963.K95.J42", {"1H", "2N"}};

TEST(BidOverTwoSuiter, PartnersSuitTheirSuitsAndTheOthers) {
    const std::string south = "KJ52.Q82.32.Q985";
    const std::vector<RaterCase> cases{
        {"raise", HeartsThenUnusual, south, "3H",
         Expect(68, 100, 7, 10).Alert(103).MinLen(Hearts, 3)},
        // Their first suit, partner's hearts below our cue suit: a limit raise.
        {"their first suit", HeartsThenUnusual, south, "3C",
         Expect(68, 10, 10, 12).Alert(92).MinLen(Hearts, 3)},
        // Their second suit: four of the cue suit and 11 or more.
        {"their second suit", HeartsThenUnusual, south, "3D",
         Expect(108, 10, 11).Alert(92).MinLen(Spades, 4)},
        // Another suit needs five good cards.
        {"a weak suit of our own", HeartsThenUnusual, south, "3S",
         Expect(108, -100, 10).MinLen(Spades, 5).MaxLen(Hearts, 2)},
        {"a jump", HeartsThenUnusual, south, "4S", Expect(28)},
    };
    RunCases(cases, &Bidder::BidOverTwoSuiter);
}

TEST(CueBidTheirSuit, TheirUnusualNotrumpWithTheLowSuitsOverOurClub) {
    CompetitiveTable t;
    t.Set("2NLo", "X");
    t.Position({"A42.K96.K95.AJ42", "", "", ""}, North, {"1C", "2N"});
    int first = -1, second = -1, cue = -1;
    t.b.TheirTwoSuits(first, second, cue);
    EXPECT_EQ(first, Diamonds);
    EXPECT_EQ(second, Hearts);
}

} // namespace
