// Precision sequences: the answers to the strong club, the Italian shape
// jumps, the asks after the 2C opening and the strong-club positive, the
// routing of every Precision meaning, the fallback to the responses to a
// suit opening, and seeded boards with Precision against every card.
#include "RaterFixture.h"
#include "ShippedTable.h"
#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace bidtest;

// A table where both sides play the shipped Precision card ("Ital" and
// "PAsk" ticked).
struct PrecisionTable : BidTable {
    PrecisionTable() {
        const auto values = ShippedCardValues("Precision");
        for (int side : {1, 2})
            deal.SideConventions[side].Assign(values);
    }
};

// North opens a strong 1C, East passes; South's answer and its meaning.
std::pair<int, int> AnswerToStrongClub(const std::string& south) {
    PrecisionTable t;
    t.Deal({"AQ42.KQ3.AT9.K32", "", south, ""}, North);
    EXPECT_TRUE(t.Make(MakeBid(1, Clubs)));
    EXPECT_EQ(t.deal.Hands[North].LastMeaning, 122);
    EXPECT_TRUE(t.Make(CallPass));
    t.b.ChooseBid();
    const int call = t.deal.CallToMake;
    EXPECT_TRUE(t.b.MakeCall());
    return {call, t.deal.Hands[South].LastMeaning};
}

TEST(PrecisionStrongClub, TheAnswerFollowsTheHand) {
    struct Case {
        std::string south, why;
        int call, meaning;
    };
    const std::vector<Case> cases{
        {"8653.J74.7654.Q5", "0-7: the 1D negative", MakeBid(1, Diamonds), 140},
        {"KJ953.J4.K83.Q76", "a five-card major: the positive, never 1NT", MakeBid(1, Spades), 139},
        {"K8.J74.KJ5.97654", "8-13 with a weak five-card minor: 1NT", MakeBid(1, NoTrump), 128},
        {"T5.AT9862.J54.54", "a weak six-card major: 2H", MakeBid(2, Hearts), 108},
        {"KJ86.J987.K765.4", "4-4-4-1, 8-13, short clubs: 3C", MakeBid(3, Clubs), 133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto [call, meaning] = AnswerToStrongClub(c.south);
        EXPECT_EQ(call, c.call);
        EXPECT_EQ(meaning, c.meaning);
    }
}

TEST(PrecisionStrongClub, OneNotrumpWithAFiveCardMajorIsVetoedAndWithAWeakMinorScoresTwenty) {
    for (const auto& [south, score] : std::vector<std::pair<std::string, int>>{
             {"KJ953.J4.K83.Q76", -100}, {"K8.J74.KJ5.97654", 20}}) {
        PrecisionTable t;
        t.Deal({"AQ42.KQ3.AT9.K32", "", "", ""}, North);
        t.SetHand(North, south);
        t.deal.Hands[North].SetDistribution();
        t.deal.LastContract = MakeBid(1, Clubs);
        t.deal.RhoPassed = true;
        t.b.PartnerMeaning = 122;
        const Rated r = RateBy(t, MakeBid(1, NoTrump), &Bidder::BidPCDispatch);
        EXPECT_EQ(r.meaning, 128) << south;
        EXPECT_EQ(r.score, score) << south;
        EXPECT_TRUE(r.shown.HcpOnly);
    }
}

// After 1C-1D-1H, the 1D bidder's single jump shows a 4-4-4-1: a suit shows
// the singleton in the suit above (a spade jump the singleton club), notrump
// the singleton in partner's suit.
TEST(PrecisionStrongClub, ItalianJumpsShowTheSingleton) {
    struct Case {
        int call, partnerSuit, meaning, singleton;
    };
    const std::vector<Case> cases{
        {MakeBid(3, Clubs), Hearts, 72, Diamonds},
        {MakeBid(2, Spades), Hearts, 72, Clubs},
        {MakeBid(2, NoTrump), Hearts, 116, Hearts},
        {MakeBid(2, NoTrump), NoSuit, 28, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("call " + std::to_string(c.call));
        PrecisionTable t;
        t.Deal({"KJ86.J987.K765.4", "", "", ""}, North);
        t.deal.LastContract = MakeBid(1, Hearts);
        t.b.PartnerSuit = c.partnerSuit;
        const Rated r = RateBy(t, c.call, &Bidder::ItalianShapeJump);
        EXPECT_EQ(r.meaning, c.meaning);
        EXPECT_EQ(r.alert, 110);
        EXPECT_EQ(r.score, 300 + BidStrain(c.call));
        EXPECT_EQ(r.shown.MinPoints, 8);
        for (int s = 0; s < 4; ++s) {
            const int n = s == c.singleton ? 1 : 4;
            EXPECT_EQ(r.shown.MinLength[s], n) << "suit " << s;
            EXPECT_EQ(r.shown.MaxLength[s], n) << "suit " << s;
        }
    }
}

// Over partner's Precision 2C, the 2D ask needs exactly four cards in a
// major, and with fewer than 10 points four cards in both.
TEST(PrecisionTwoClubs, TheTwoDiamondAskNeedsAFourCardMajor) {
    struct Case {
        std::string hand;
        int score;
    };
    const std::vector<Case> cases{
        {"KJ86.Q72.K65.J42", 10},   // four spades, 10 points
        {"KJ86.972.865.J42", -100}, // four spades, 5 points, three hearts
        {"KJ86.Q972.86.J42", 10},   // both majors, 7 points
        {"KJ865.Q72.K6.J42", -100}, // five spades: not exactly four
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        PrecisionTable t;
        t.Deal({c.hand, "", "", ""}, North);
        t.deal.Hands[North].SetDistribution();
        t.deal.LastContract = MakeBid(2, Clubs);
        t.deal.RhoPassed = true;
        const Rated r = RateBy(t, MakeBid(2, Diamonds), &Bidder::AnswerPrecisionTwoClubs);
        EXPECT_EQ(r.meaning, 127);
        EXPECT_EQ(r.alert, 18);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.shown.MinPoints, 6);
    }
}

// The answer to partner's ask of the quality of the bidder's suit (spades
// here): one step for each top-honour count and length; three top honours
// answer at the fifth step even in a five-card suit, which no other step
// shows.
TEST(PrecisionAsks, TheSuitQualityAnswerStepMatchesTheHonours) {
    struct Case {
        int steps;
        std::string spades;
        int score;
    };
    const std::vector<Case> cases{
        {1, "98765", 100},  {2, "A8765", 100},  {3, "AK765", 100},  {4, "A87654", 100},
        {5, "AK8765", 100}, {5, "AKQ65", 100},  {3, "AKQ65", -100}, {2, "AK765", -100},
        {1, "Q8765", -100}, {4, "A8765", -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " " + c.spades);
        PrecisionTable t;
        t.Deal({"", "", "", ""}, North);
        t.SetHand(North,
                  c.spades + ".432.432." + std::string("6543").substr(0, 7 - c.spades.size()));
        t.b.OwnLastStrain = Spades;
        t.b.PrecisionSteps = c.steps;
        const Rated r = RateBy(t, t.deal.LastContract + c.steps, &Bidder::AnswerSuitQualityAsk);
        EXPECT_EQ(r.meaning, 151);
        EXPECT_EQ(r.alert, 19);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.shown.AgreedStrain, Spades);
    }
}

// Every partner meaning of the Precision table reaches its routine.
TEST(PrecisionDispatch, EveryPartnerMeaningReachesItsRoutine) {
    struct Row {
        int meaning, lastContract, call;
        std::string rater;
    };
    const std::vector<Row> rows{
        {32, MakeBid(1, Spades), MakeBid(1, NoTrump), "AfterStrongClubPositive"},
        {139, MakeBid(1, Spades), MakeBid(1, NoTrump), "AfterStrongClubPositive"},
        {122, MakeBid(1, Clubs), MakeBid(1, Diamonds), "AnswerStrongClub"},
        {123, MakeBid(1, Diamonds), MakeBid(1, Hearts), "AnswerPrecisionOneDiamond"},
        {124, MakeBid(2, Clubs), MakeBid(2, NoTrump), "AnswerPrecisionTwoClubs"},
        {125, MakeBid(2, Diamonds), MakeBid(2, NoTrump), "AnswerPrecisionTwoDiamonds"},
        {126, MakeBid(2, NoTrump), MakeBid(3, Clubs), "RebidAfterTwoDiamondsAsk"},
        {127, MakeBid(2, Diamonds), MakeBid(2, NoTrump), "AnswerTwoClubsAsk"},
        {128, MakeBid(1, NoTrump), MakeBid(2, Clubs), "RebidAfterNotrumpAnswer"},
        {129, MakeBid(2, NoTrump), MakeBid(3, Clubs), "AnswerRelay"},
        {130, MakeBid(1, Hearts), MakeBid(1, NoTrump), "RebidAfterOneDiamondAnswer"},
        {131, MakeBid(3, Clubs), MakeBid(3, Diamonds), "AfterStopperShowing"},
        {132, MakeBid(3, Clubs), MakeBid(4, Clubs), "AfterClubRaise"},
        {133, MakeBid(3, Clubs), MakeBid(3, Diamonds), "AfterShapeJump"},
        {134, MakeBid(3, Diamonds), MakeBid(3, Hearts), "ShowShapeAfterRelay"},
        {135, MakeBid(3, Clubs), MakeBid(3, Hearts), "TrumpAgreementInPrecision"},
        {136, MakeBid(1, Hearts), MakeBid(1, Spades), "NewSuitOrRaise"},
        {137, MakeBid(1, NoTrump), MakeBid(2, Clubs), "AfterPrecisionNotrump"},
        {138, MakeBid(2, Spades), MakeBid(2, NoTrump), "AnswerSuitQualityAsk"},
        {140, MakeBid(1, Diamonds), MakeBid(1, NoTrump), "AfterNegativeAnswer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("partner's meaning " + std::to_string(row.meaning));
        PrecisionTable t;
        t.Deal({"KJ86.Q72.K65.J42", "", "", ""}, North);
        Bidder& b = t.b;
        b.Tracing = true;
        t.deal.LastContract = static_cast<CallCode>(row.lastContract);
        t.deal.LastStrain = static_cast<std::uint8_t>(BidStrain(row.lastContract));
        t.deal.LastLevel = static_cast<std::uint8_t>(BidLevel(row.lastContract));
        t.deal.DeclarerSeat = t.deal.RhoSeat;
        t.deal.RhoPassed = true;
        b.PartnerMeaning = row.meaning;
        b.OwnLastStrain = Spades;
        b.Choosing = false;
        ASSERT_NO_THROW(b.EvaluateCandidateBid(row.call));
        EXPECT_EQ(t.LastTrace(row.call).routedTo, "BidPCDispatch");
        EXPECT_EQ(t.LastTrace(row.call).rater, row.rater);
    }
}

// A call the Precision rules leave unexplained is rated afresh as a response
// to a one-of-a-suit opening, with nothing of the declined rule kept.
TEST(PrecisionDispatch, AnUnexplainedCallFallsBackToTheResponsesToASuitOpening) {
    PrecisionTable t;
    t.Deal({"KJ8.Q72.K65.QJ42", "", "", ""}, North);
    t.b.Tracing = true;
    t.deal.LastContract = MakeBid(1, Clubs);
    t.deal.RhoPassed = true;
    t.b.PartnerMeaning = 122;
    const Rated r = RateBy(t, MakeBid(3, NoTrump), &Bidder::BidPCDispatch);
    EXPECT_NE(r.meaning, 28);
    EXPECT_FALSE(r.shown.HcpOnly);
}

// Whole auctions by the Precision card: the calls made as the users would,
// then the one rated or chosen for the seat to call.
struct PrecisionAuction {
    const char* why;
    std::array<std::string, 4> hands; // North, East, South, West
    int dealer;
    std::vector<int> calls;
};

// The meaning the seat to call gives the call, made as its user would.
int MeaningAfter(const PrecisionAuction& a, int call) {
    PrecisionTable t;
    t.Deal(a.hands, a.dealer);
    for (int c : a.calls)
        EXPECT_TRUE(t.Make(c)) << a.why;
    const Seat seat = t.deal.CurrentSeat;
    EXPECT_TRUE(t.Make(call)) << a.why;
    return t.deal.Hands[seat].LastMeaning;
}

// Board 65's hands: East's strong club, West's 4-4-4-1 answer.
const std::array<std::string, 4> Board65{"QT87.T2.98652.96", "-.A95.AKQJ.KQT432",
                                         "J6542.QJ64.-.AJ85", "AK93.K873.T743.7"};

// After an artificial answer the answer's strain is no suit partner showed:
// opener's bid there is not a raise. After the natural 1D opening it is.
TEST(PrecisionDispatch, AfterAnArtificialAnswerItsStrainIsNoSuitShown) {
    struct Case {
        PrecisionAuction auction;
        int call;
        bool raise;
    };
    const std::vector<Case> cases{
        {{"board 65: 1C - 3C, the 4-4-4-1 answer",
          Board65,
          North,
          {CallPass, MakeBid(1, Clubs), CallPass, MakeBid(3, Clubs), CallPass}},
         MakeBid(4, Clubs),
         false},
        {{"board 1963: 1C - 1D, the negative, and an overcall",
          {"AKQ8.Q.A965.AJ65", "J5432.AK7.T7.972", "T97.JT95432.Q8.T", "6.86.KJ432.KQ843"},
          South,
          {CallPass, CallPass, MakeBid(1, Clubs), CallPass, MakeBid(1, Diamonds),
           MakeBid(2, NoTrump)}},
         MakeBid(4, Diamonds),
         false},
        {{"the Precision 1D",
          {"AQ4.K82.AJ42.Q32", "", "5.T93.KQT9875.A4", ""},
          North,
          {MakeBid(1, Diamonds), CallPass}},
         MakeBid(5, Diamonds),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auction.why);
        EXPECT_EQ(MeaningAfter(c.auction, c.call) == 68, c.raise);
    }
}

// The fall-back marks the artificial answer as naming no suit for its own
// rating alone, without changing the strain partner called: a rating that
// throws (here a seat to call out of range, after a handler that declines a
// four-level bid without reading the hand) leaves partner's last strain as
// he called it and the answer unmarked.
TEST(PrecisionDispatch, AFallBackThatThrowsLeavesPartnersStrainAsCalled) {
    PrecisionTable t;
    t.Deal({"AKQ8.Q.A965.AJ65", "J5432.AK7.T7.972", "T97.JT95432.Q8.T", "6.86.KJ432.KQ843"}, South);
    for (int c : {CallPass, CallPass, MakeBid(1, Clubs), CallPass, MakeBid(1, Diamonds), CallPass})
        ASSERT_TRUE(t.Make(c));
    ASSERT_EQ(t.b.PartnerMeaning, 140);
    ASSERT_EQ(t.b.PartnerLastStrain, Diamonds);
    t.b.PartnerMeaning = 129;
    const int call = MakeBid(4, Hearts);
    t.deal.CandidateCall = static_cast<CallCode>(call);
    t.deal.CandidateStrain = Hearts;
    t.deal.CandidateLevel = 4;
    t.b.ShownBlock = t.deal.MyHand().Shown;
    t.deal.CallMeaning = 28;
    t.deal.CurrentSeat = static_cast<Seat>(4);
    EXPECT_THROW(t.b.BidPCDispatch(), IndexError);
    EXPECT_EQ(t.b.PartnerLastStrain, Diamonds);
    EXPECT_EQ(t.b.PartnerNamedStrain(), Diamonds);
}

// Opposite the 4-4-4-1 answer (West's 3C, short clubs) the strong club
// opener relays for the singleton rather than ask about a suit; with 18-20
// and four hearts he bids the game to play.
TEST(PrecisionAsks, TheStrongClubOpenerRelaysOverTheShapeAnswer) {
    struct Case {
        const char* east;
        int call, meaning;
    };
    const std::vector<Case> cases{
        {"QJ5.AQJ5.AKQ.K32", MakeBid(3, Diamonds), 134}, // 22: the relay
        {"QJ5.AQJ5.AKQ.932", MakeBid(4, Hearts), 89},    // 19: game to play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.east);
        PrecisionTable t;
        t.Deal({"", c.east, "", "AK93.K873.T743.7"}, North);
        for (int call : {CallPass, MakeBid(1, Clubs), CallPass, MakeBid(3, Clubs), CallPass})
            ASSERT_TRUE(t.Make(call));
        t.b.ChooseBid();
        EXPECT_EQ(t.deal.CallToMake, c.call);
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[East].LastMeaning, c.meaning);
    }
}

// A raise of the strong-club positive asks for the quality of partner's
// suit only below game; at game and above it is a raise (board 155: 5H over
// partner's 4H).
TEST(PrecisionAsks, TheRaiseOfThePositiveAsksOnlyBelowGame) {
    const std::array<std::string, 4> board155{"9.84.AT.AJT95432", "AJ62.J9632.64.Q7",
                                              "753.K75.QJ985.86", "KQT84.AQT.K732.K"};
    struct Case {
        PrecisionAuction auction;
        int call, meaning;
    };
    const std::vector<Case> cases{
        {{"board 155: over the positive in competition",
          board155,
          South,
          {CallPass, MakeBid(1, Clubs), MakeBid(4, Clubs), MakeBid(4, Hearts), CallPass}},
         MakeBid(5, Hearts),
         68},
        {{"the one-level positive",
          board155,
          South,
          {CallPass, MakeBid(1, Clubs), CallPass, MakeBid(1, Hearts), CallPass}},
         MakeBid(2, Hearts),
         138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auction.why);
        EXPECT_EQ(MeaningAfter(c.auction, c.call), c.meaning);
    }
}

// The 1D opener's raise of partner's major answer scores alike at every
// level; a raise to six must pass the slam test. Board 1044: over South's
// 4S West, with no ace, raises to 5H, not 6H.
TEST(PrecisionRebids, TheRaiseOfTheAnswerToOneDiamondToSixNeedsTheSlamTest) {
    PrecisionTable t;
    t.Deal({"T876.A74.T875.52", ".JT86.AKJ9.AJT63", "AQJ95432.32.2.K8", "K.KQ95.Q643.Q974"}, West,
           3);
    for (int call : {MakeBid(1, Diamonds), CallPass, MakeBid(1, Hearts), MakeBid(4, Spades)})
        ASSERT_TRUE(t.Make(call));
    t.b.ChooseBid();
    EXPECT_EQ(t.deal.CallToMake, MakeBid(5, Hearts));
}

// Seeded boards with Precision at both sides and against each other card,
// both ways round.
TEST(PrecisionBoards, PrecisionAgainstEveryCardBidsCleanly) {
    const std::vector<std::pair<std::string, std::string>> pairings{
        {"Precision", "Precision"},    {"Precision", "Std American"}, {"Std American", "Precision"},
        {"Precision", "Two Over one"}, {"Two Over one", "Precision"},
    };
    for (const auto& [ns, ew] : pairings) {
        SCOPED_TRACE(ns + " v " + ew);
        ShippedTable t(ns, ew);
        t.b.Tracing = true;
        int strongClubs = 0, passedStrongClubs = 0, undefinedPasses = 0;
        // The answerer's pass over the strong club with the right-hand
        // opponent passing, and a pass chosen where every bid the
        // Precision raters were given stayed unexplained.
        t.afterChoice = [&](int call) {
            DealState& deal = t.deal;
            if (call != CallPass) return;
            if (t.b.PartnerMeaning == 122 && deal.RhoPassed &&
                deal.PartnerHand().LastCall == MakeBid(1, Clubs))
                ++passedStrongClubs;
            bool routed = false, explained = false;
            for (const RuleTrace& tr : t.b.Trace) {
                if (tr.call < 3 || tr.routedTo != "BidPCDispatch") continue;
                routed = true;
                if (tr.meaning != 28) explained = true;
            }
            if (routed && !explained) ++undefinedPasses;
        };
        std::map<int, std::vector<int>> first;
        for (int board = 1; board <= 2000; ++board) {
            ShippedTable::Result r;
            ASSERT_NO_THROW(r = t.Bid(board)) << "board " << board;
            for (int m : r.meanings)
                ASSERT_NE(m, 28) << "board " << board;
            for (std::size_t i = 0; i < r.meanings.size(); ++i)
                if (r.meanings[i] == 122) ++strongClubs;
            first[board] = r.calls;
        }
        EXPECT_GT(strongClubs, 0);
        EXPECT_EQ(passedStrongClubs, 0);
        EXPECT_EQ(undefinedPasses, 0);
        t.afterChoice = nullptr;
        for (int board = 2000; board >= 1; board -= 97)
            EXPECT_EQ(t.Bid(board).calls, first[board]) << "board " << board << " again";
    }
}

} // namespace
