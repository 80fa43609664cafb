// Forcing calls: partner never passes one below game while the next opponent
// passes; with every bid too poor to be chosen he makes the cheapest one not
// vetoed, or with every bid vetoed the cheapest one a rater explained, none
// above game; which calls force; seeded boards with no forcing call passed
// out.
#include "ShippedTable.h"

#include "deal/Codes.h"
#include "deal/DealState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bidtest;

namespace {

constexpr int P = CallPass, X = CallDouble, XX = CallRedouble;

// Seeded boards where partner of the forcing bid passed it.
const std::vector<Position>& ForcedBoards() {
    static const std::vector<Position> boards{
        {"board 137: 2C - 2D - 2S, responder with no points",
         "Std American",
         "Two Over one",
         {"6.9742.T9743.864", "843.865.Q5.QJ532", "AK972.AQJ.KJ8.A7", "QJT5.KT3.A62.KT9"},
         North,
         2,
         {P, P, MakeBid(2, Clubs), P, MakeBid(2, Diamonds), P, MakeBid(2, Spades), P}},
        {"board 197: responder's new suit after 2C, the 23-count opener",
         "Std American",
         "Two Over one",
         {"T87.Q.T982.J9654", "J9532.9643.J6.T8", "K4.AKT87.A54.AKQ", "AQ6.J52.KQ73.732"},
         North,
         1,
         {P, P, MakeBid(2, Clubs), P, MakeBid(2, Diamonds), P, MakeBid(2, Hearts), P,
          MakeBid(4, Clubs), P}},
        {"board 484: 2C - 2D - 3S, responder void in spades",
         "Std American",
         "Two Over one",
         {"-.KJT73.T976.T963", "T973.962.KQ32.Q2", "AKQJ654.A.A8.AKJ", "82.Q854.J54.8754"},
         West,
         3,
         {P, P, P, MakeBid(2, Clubs), P, MakeBid(2, Diamonds), P, MakeBid(3, Spades), P}},
        {"board 607: the game-forcing 2NT raise",
         "Std American",
         "Two Over one",
         {"-.T42.QJT8754.J42", "AKT4.K3.A962.AT5", "J73.8765.K3.K863", "Q98652.AQJ9.-.Q97"},
         South,
         1,
         {P, MakeBid(1, Spades), P, MakeBid(2, NoTrump), P}},
        {"board 630: two over one, game forcing",
         "Std American",
         "Two Over one",
         {"QJ87.K852.7.KT72", "T53.AQ96.KQT54.Q", "K42.JT74.A96.J84", "A96.3.J832.A9653"},
         East,
         2,
         {MakeBid(1, Diamonds), P, MakeBid(2, Clubs), P, MakeBid(2, Hearts), P, MakeBid(3, Clubs),
          P}},
        {"board 663: the 2D ask over the Precision 2C",
         "Precision",
         "Precision",
         {"AKJT9.86.8764.65", "63.AJT9.AK2.Q942", "8742.KQ54.QT93.T", "Q5.732.J5.AKJ873"},
         South,
         3,
         {P, MakeBid(2, Clubs), P, MakeBid(2, Diamonds), P}},
        {"board 61: the 4-4-4-1 answer to the strong club",
         "Precision",
         "Precision",
         {"KQT2.A.9732.9872", "A854.T98.JT.KQ64", "J3.J5432.AKQ.AJ3", "976.KQ76.8654.T5"},
         North,
         0,
         {P, P, MakeBid(1, Clubs), P, MakeBid(3, Diamonds), P}},
        {"board 244: responder's new suit after opener's reverse, the 20-count reverser",
         "Std American",
         "Two Over one",
         {"9632.T43.843.QT5", "KJ874.86.T6.J642", "T5.AKQJ7.AJ92.83", "AQ.952.KQ75.AK97"},
         West,
         3,
         {MakeBid(1, Diamonds), P, MakeBid(1, Spades), P, MakeBid(2, Hearts), P, MakeBid(3, Clubs),
          P}},
        {"board 489: responder's new suit at the four level opposite 1NT, 35 HCP together",
         "Std American",
         "Two Over one",
         {"K8764.T2.T53.A32", "AQT.K97.94.KQT54", "J953.J654.J82.97", "2.AQ83.AKQ76.J86"},
         North,
         2,
         {P, MakeBid(1, NoTrump), P, MakeBid(2, Spades), P, MakeBid(3, Clubs), P,
          MakeBid(4, Diamonds), P}},
        {"board 566: the answer in a major to the Precision 1D",
         "Precision",
         "Precision",
         {"A74.A843.63.T764", "Q853.K76.AT94.K3", "T92.2.KQ87.A9852", "KJ6.QJT95.J52.QJ"},
         East,
         2,
         {MakeBid(1, Diamonds), P, MakeBid(1, Hearts), P}},
        {"board 751: the forcing pass of partner's 1NT doubled, no five-card suit",
         "Precision",
         "Precision",
         {"T954.A95.JT76.A6", "Q832.KQJ8.92.753", "K76.T74.AQ83.KJ4", "AJ.632.K54.QT982"},
         South,
         1,
         {MakeBid(1, NoTrump), X, P, P}},
    };
    return boards;
}

} // namespace

TEST(ForcingBids, PartnerBidsAgainOverAForcingBidBelowGame) {
    for (const Position& c : ForcedBoards()) {
        SCOPED_TRACE(c.why);
        CardTable t(c.ns, c.ew);
        t.Deal(c.hands, c.dealer, c.vul);
        const int call = t.ChooseAfter(c.calls);
        EXPECT_TRUE(t.b.PartnerBidForcesMe());
        EXPECT_NE(call, P);
    }
}

TEST(ForcingBids, WithEveryBidTooPoorTheSeatMakesTheCheapestBidNotVetoed) {
    // Every bid scores below -2 over partner's forcing bid: a rejected score
    // ranks nothing, so the cheapest bid not vetoed is made, or with every
    // one vetoed (by its rater, its lengths or the veto) the cheapest bid a
    // rater explained; never one above game, so no slam and no 4NT taken for
    // an ace ask, however its rejected score compares (the notrump slams
    // and 5NT of these hands score -10 to -20, the natural bids -100 or
    // -200). The bid made shows no more points than the bidder holds.
    struct Case {
        Position at;
        int expected;
    };
    const std::vector<Case> cases{
        {ForcedBoards()[0], MakeBid(3, Diamonds)},
        {ForcedBoards()[2], MakeBid(3, NoTrump)},
        {{"board 14794: 2C X P P 2H P, North with no points, 6NT before",
          "Std American",
          "Two Over one",
          {"765.87.T6543.T86", "Q83.A3.QJ92.9543", "AJ9.KQT96542.K8.", "KT42.J.A7.AKQJ72"},
          East,
          3,
          {P, MakeBid(2, Clubs), X, P, P, MakeBid(2, Hearts), P}},
         MakeBid(2, Spades)},
        {{"board 9639: South's Precision 2C, X, XX, 2H, 2S, P, 3D, 25 HCP off three aces, "
          "6NT before",
          "Precision",
          "Precision",
          {"Q43.KJ6.QJT87.J4", "2.T875.962.AT932", "KT98.32.AK.KQ875", "AJ765.AQ94.543.6"},
          South,
          3,
          {MakeBid(2, Clubs), X, XX, MakeBid(2, Hearts), MakeBid(2, Spades), P,
           MakeBid(3, Diamonds), P}},
         MakeBid(3, Hearts)},
        {{"board 34098: 1H 1N 2N 4D, 27 HCP with a void opposite, 6NT before",
          "Std American",
          "Two Over one",
          {"QJ5.9.KJ532.Q643", "K73.T86.Q876.AK5", "A64.AQJ32.AT.J97", "T982.K754.94.T82"},
          East,
          1,
          {P, MakeBid(1, Hearts), P, MakeBid(1, NoTrump), P, MakeBid(2, NoTrump), P,
           MakeBid(4, Diamonds), P}},
         MakeBid(4, Hearts)},
        {{"board 20080: 2C X XX 2H P P 3D, 4NT as an ace ask before, then six two key cards "
          "short",
          "Precision",
          "Precision",
          {"AT976.KQJ4.A53.4", "Q85.AT3.KT964.T7", "K43.87652.Q7.J85", "J2.9.J82.AKQ9632"},
          West,
          2,
          {MakeBid(2, Clubs), X, XX, MakeBid(2, Hearts), P, P, MakeBid(3, Diamonds), P}},
         MakeBid(5, Clubs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        for (int call : c.at.calls)
            ASSERT_TRUE(t.Make(call));
        ASSERT_TRUE(t.b.PartnerBidForcesMe());
        t.b.Tracing = true;
        t.b.ChooseBid();
        int standing = P, explained = P;
        for (const RuleTrace& r : t.b.Trace) {
            if (r.call < 3 || r.meaning == 28) continue;
            EXPECT_LT(r.score, -2) << BidShortText(r.call);
            if (BidLevel(r.call) > GameLevels[BidStrain(r.call)]) continue;
            if (explained == P) explained = r.call;
            if (standing == P && r.score > -100) standing = r.call;
        }
        EXPECT_EQ(t.Chosen(), standing != P ? standing : explained);
        EXPECT_EQ(t.Chosen(), c.expected);
        // Made short of what it shows, the bid records no more points than
        // the bidder holds.
        const THands& bidder = t.deal.Hands[t.deal.CurrentSeat];
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_LE(bidder.Shown.MinPoints, bidder.TotalPoints());
    }
}

TEST(ForcingBids, ABidThatBeatsTheRejectedPassIsMade) {
    // Board 837, Precision at both sides: after 1D - 1S, forcing, the
    // opener's own rater would keep the pass above his 2C; the pass is
    // rejected, so 2C is made, not the 1NT rejected as too weak for the
    // hand, which would replace a pass kept.
    CardTable t("Precision", "Precision");
    t.Deal({"AQ7.AJ9.A8.T7632", "T85.T74.K53.AKJ9", "K943.Q83.QJ942.4", "J62.K652.T76.Q85"}, North,
           1);
    for (int call : std::vector<int>{MakeBid(1, Diamonds), P, MakeBid(1, Spades), P})
        ASSERT_TRUE(t.Make(call));
    ASSERT_TRUE(t.b.PartnerBidForcesMe());
    t.b.Tracing = true;
    t.b.ChooseBid();
    EXPECT_LE(t.LastTrace(P).score, -100);
    EXPECT_EQ(t.Chosen(), MakeBid(2, Clubs));
}

TEST(ForcingBids, WhichBidsForcePartner) {
    // Board 137's hands, the calls made as the users would; whether the seat
    // to call may pass.
    struct Case {
        const char* why;
        std::vector<int> calls;
        bool forced;
    };
    const int c2 = MakeBid(2, Clubs), d2 = MakeBid(2, Diamonds);
    const std::vector<Case> cases{
        {"the strong 2C", {P, P, c2, P}, true},
        {"its waiting answer", {P, P, c2, P, d2, P}, true},
        {"opener's suit rebid", {P, P, c2, P, d2, P, MakeBid(2, Spades), P}, true},
        {"opener's jump rebid", {P, P, c2, P, d2, P, MakeBid(3, Spades), P}, true},
        {"the opponent bids over it",
         {P, P, c2, P, d2, P, MakeBid(2, Spades), MakeBid(3, Hearts)},
         false},
        {"opener's 2NT rebid", {P, P, c2, P, d2, P, MakeBid(2, NoTrump), P}, false},
        {"game reached", {P, P, c2, P, d2, P, MakeBid(4, Spades), P}, false},
        {"a transfer over 1NT", {P, P, MakeBid(1, NoTrump), P, d2, P}, true},
        {"the completed transfer",
         {P, P, MakeBid(1, NoTrump), P, d2, P, MakeBid(2, Hearts), P},
         false},
        {"a single raise", {P, P, MakeBid(1, Spades), P, MakeBid(2, Spades), P}, false},
        {"responder's new suit",
         {MakeBid(1, Diamonds), P, MakeBid(1, Spades), P, MakeBid(2, Diamonds), P,
          MakeBid(2, Hearts), P},
         true},
        {"responder's own suit again",
         {MakeBid(1, Diamonds), P, MakeBid(1, Spades), P, MakeBid(2, Diamonds), P,
          MakeBid(2, Spades), P},
         false},
        {"1NT over 1S, forcing on the card (Two Over one)",
         {P, MakeBid(1, Spades), P, MakeBid(1, NoTrump), P},
         true},
        {"1NT over 1S, not forcing on the card (Std American)",
         {MakeBid(1, Spades), P, MakeBid(1, NoTrump), P},
         false},
    };
    for (const Case& c : cases) {
        CardTable t("Std American", "Two Over one");
        t.Deal(ForcedBoards()[0].hands, North, 2);
        for (int call : c.calls)
            ASSERT_TRUE(t.Make(call)) << c.why;
        EXPECT_EQ(t.b.PartnerBidForcesMe(), c.forced) << c.why;
    }
}

TEST(ForcingBids, ACallAlertedAsForcingOrSmolensJumpIsNotPassed) {
    // The 1NT response the card plays forcing ("Forcing one round") and
    // Smolen's jump (both majors, game values) were passed with the
    // opponents silent. Partner bids again, the cheapest sound call: the
    // six-card suit again, or game in the major Smolen shows.
    const std::vector<ExpectedCall> cases{
        {{"board 48530: East AK9832.J76.84.AT, 1S P 1NT(!) P, passed before",
          "Std American",
          "Two Over one",
          {"QT5.85.KJ975.843", "AK9832.J76.84.AT", "J74.QT2.QT2.KQJ7", "6.AK943.A63.9652"},
          East,
          1,
          {MakeBid(1, Spades), P, MakeBid(1, NoTrump), P}},
         MakeBid(2, Spades)},
        {{"board 45731: South K98.KQ7642.65.A2, 1H P 1NT(!) P, passed before",
          "Precision",
          "Precision",
          {"J3.8.AQT943.J864", "AQT62.T9.72.K953", "K98.KQ7642.65.A2", "754.AJ53.KJ8.QT7"},
          South,
          2,
          {MakeBid(1, Hearts), P, MakeBid(1, NoTrump), P}},
         MakeBid(2, Hearts)},
        {{"board 47466: West AKQ.J94.53.AQ985 after Smolen's 3S, passed before",
          "Precision",
          "Precision",
          {"86.K5.AJT8.KJT76", "J974.AQT63.642.3", "T532.872.KQ97.42", "AKQ.J94.53.AQ985"},
          East,
          3,
          {P, P, MakeBid(1, Clubs), X, MakeBid(1, Diamonds), P, MakeBid(1, NoTrump), P,
           MakeBid(2, Clubs), P, MakeBid(2, Diamonds), P, MakeBid(3, Spades), P}},
         MakeBid(4, Hearts)},
    };
    for (const ExpectedCall& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        EXPECT_EQ(t.ChooseAfter(c.at.calls), c.call);
        EXPECT_TRUE(t.b.PartnerBidForcesMe());
    }
}

TEST(ForcingBids, AGameForceBindsBothPartnersBelowGame) {
    // Once the side's calls have set up a game force (the positive answer
    // to the strong club or to the strong 2C, the two-over-one response
    // where the card plays it game forcing), neither partner passes below
    // game, over the opponents' bid too; their contract doubled by the side
    // is no pass below game, nor is game reached.
    struct Case {
        const char* why;
        const char* ns;
        const char* ew;
        std::vector<int> calls;
        bool binds;
    };
    const char* precision = "Precision";
    const char* std = "Std American";
    const char* twoOverOne = "Two Over one";
    const int c1 = MakeBid(1, Clubs), c2 = MakeBid(2, Clubs), s3 = MakeBid(3, Spades);
    const std::vector<Case> cases{
        {"the strong club, the 1NT positive, their 3S",
         precision,
         precision,
         {c1, P, MakeBid(1, NoTrump), s3},
         true},
        {"the opener passed: the responder",
         precision,
         precision,
         {c1, P, MakeBid(1, NoTrump), s3, P, P},
         true},
        {"the 1D negative, their 3S",
         precision,
         precision,
         {c1, P, MakeBid(1, Diamonds), s3},
         false},
        {"their 3S doubled by the opener",
         precision,
         precision,
         {c1, P, MakeBid(1, NoTrump), s3, X, P},
         false},
        {"the positive and opener's 2NT, passed by the opponent",
         precision,
         precision,
         {c1, P, MakeBid(1, NoTrump), P, MakeBid(2, NoTrump), P},
         true},
        {"game reached",
         precision,
         precision,
         {c1, P, MakeBid(1, NoTrump), P, MakeBid(3, NoTrump), P},
         false},
        {"the strong 2C answered 2H, positive, their 3S",
         std,
         twoOverOne,
         {c2, P, MakeBid(2, Hearts), s3},
         true},
        {"the strong 2C answered 2D, waiting, their 3S",
         std,
         twoOverOne,
         {c2, P, MakeBid(2, Diamonds), s3},
         false},
        {"1H, two over one 2C game forcing on the card, their 3S",
         std,
         twoOverOne,
         {MakeBid(1, Hearts), P, c2, s3},
         true},
        {"1H, 2C not game forcing on the card, their 3S",
         twoOverOne,
         std,
         {MakeBid(1, Hearts), P, c2, s3},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CardTable t(c.ns, c.ew);
        // Board 11462's hands (Precision at both sides: 1C P 1NT 3S, passed
        // out), East dealing.
        t.Deal({"AKQT53.QT.T92.32", "764.K84.AQ6.AK54", "92.7653.KJ7.9876", "J8.AJ92.8543.QJT"},
               East, 2);
        for (int call : c.calls)
            ASSERT_TRUE(t.Make(call));
        EXPECT_EQ(GameForceBinds(t.deal, East, t.deal.CurrentSeat), c.binds);
        if (c.binds) {
            EXPECT_NE(t.ChooseAfter({}), P);
        }
    }
}

TEST(ForcingBids, WithEveryCallRejectedInTheGameForceTheirBidIsDoubledOrPassedNotAnAceAsk) {
    // Precision at both sides, the side forced to game by the positive answer
    // and the opponents bidding over it; every call scores below -2. The
    // cheapest bid that stands may be one the call made takes as an ace ask
    // (Gerber's 4C, which let 4D and a quantitative 4NT in, five down): no
    // one asks for aces for want of anything better, at any level. Over
    // their bid the seat doubles with three cards or more and two high-card
    // points in their suit, as a player does there; with nothing there it
    // makes the forcing pass (the double of 3C holding 98 on board 63255
    // let 3C doubled make, where partner bids 4S over the pass, which
    // makes); once partner has passed their bid, the seat bids.
    struct Case {
        Position at;
        int ask; // the ask that stood, or pass
        int expected;
    };
    const std::vector<Case> cases{
        {{"board 42506: East 873.AKT6.Q65.AK7 after 1C P 1NT 3S, 4C before",
          "Precision",
          "Precision",
          {"AKQJT54.975.93.J", "873.AKT6.Q65.AK7", "2.42.AT84.T85432", "96.QJ83.KJ72.Q96"},
          East,
          3,
          {MakeBid(1, Clubs), P, MakeBid(1, NoTrump), MakeBid(3, Spades)}},
         MakeBid(4, Clubs),
         P},
        {{"board 42506: West 96.QJ83.KJ72.Q96 after 1C P 1NT 3S P P: partner's forcing pass",
          "Precision",
          "Precision",
          {"AKQJT54.975.93.J", "873.AKT6.Q65.AK7", "2.42.AT84.T85432", "96.QJ83.KJ72.Q96"},
          East,
          3,
          {MakeBid(1, Clubs), P, MakeBid(1, NoTrump), MakeBid(3, Spades), P, P}},
         P,
         MakeBid(3, NoTrump)},
        {{"board 20985: North T52.KQ97.AK32.A9 after 1C X XX P 1NT P 2C 2S, 2NT (and 3NT "
          "down) before",
          "Precision",
          "Precision",
          {"T52.KQ97.AK32.A9", "43.2.QJ54.KJT842", "A98.J64.976.Q763", "KQJ76.AT853.T8.5"},
          North,
          2,
          {MakeBid(1, Clubs), X, XX, P, MakeBid(1, NoTrump), P, MakeBid(2, Clubs),
           MakeBid(2, Spades)}},
         P,
         P},
        {{"board 63255: South KT872.QT2.QJ2.98 after 1C P 1S 2NT X 3C, doubled before",
          "Precision",
          "Precision",
          {"A943.AK8.AKT93.4", "Q65.J7643..KT652", "KT872.QT2.QJ2.98", "J.95.87654.AQJ73"},
          South,
          3,
          {P, P, MakeBid(1, Clubs), P, MakeBid(1, Spades), MakeBid(2, NoTrump), X,
           MakeBid(3, Clubs)}},
         P,
         P},
        {{"board 63255, South with K98 of clubs (East the jack of diamonds)",
          "Precision",
          "Precision",
          {"A943.AK8.AKT93.4", "Q65.J7643.J.T652", "KT872.QT2.Q2.K98", "J.95.87654.AQJ73"},
          South,
          3,
          {P, P, MakeBid(1, Clubs), P, MakeBid(1, Spades), MakeBid(2, NoTrump), X,
           MakeBid(3, Clubs)}},
         P,
         X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.why);
        CardTable t(c.at);
        t.ChooseAfter(c.at.calls, true);
        ASSERT_TRUE(GameForceBinds(t.deal, c.at.dealer, t.deal.CurrentSeat));
        for (const RuleTrace& r : t.b.Trace) {
            if (r.call == P) continue;
            EXPECT_LT(r.score, -2) << BidShortText(r.call);
        }
        if (c.ask != P) {
            EXPECT_EQ(t.LastTrace(c.ask).meaning, 5);
            EXPECT_GT(t.LastTrace(c.ask).score, -100);
        }
        EXPECT_EQ(t.Chosen(), c.expected);
        const THands& bidder = t.deal.Hands[t.deal.CurrentSeat];
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_NE(bidder.LastMeaning, 5);
        // The double made short of what it shows records no more points
        // than the bidder holds.
        if (c.expected == X) {
            EXPECT_LE(bidder.Shown.MinPoints, bidder.TotalPoints());
        }
    }
}

TEST(ForcingBids, WithEveryBidRejectedInTheGameForceASixCardSuitComesBeforeNotrump) {
    // Board 42517, Precision at both sides: after 1C P 1H P 1S P 2H P 2S P,
    // West, with seven hearts and a void in partner's spades, has every bid
    // vetoed, and the cheapest one a rater explained is 2NT, after which the
    // side played in notrump or in 4H, never in the hearts' slam. In the
    // side's game force the hand shows its longest suit, six cards or more,
    // before it bids notrump: 3H.
    CardTable t("Precision", "Precision");
    t.Deal({"63.853.KJ95.QJ97", "AQJ52.K.AT6.A842", "KT9874.64.Q82.53", "-.AQJT972.743.KT6"}, North,
           1);
    t.ChooseAfter({P, MakeBid(1, Clubs), P, MakeBid(1, Hearts), P, MakeBid(1, Spades), P,
                   MakeBid(2, Hearts), P, MakeBid(2, Spades), P},
                  true);
    ASSERT_TRUE(GameForceBinds(t.deal, North, t.deal.CurrentSeat));
    // Every call up to game is vetoed (those above score below -2 too).
    for (const RuleTrace& r : t.b.Trace) {
        EXPECT_LT(r.score, -2) << BidShortText(r.call);
        if (BidLevel(r.call) <= GameLevels[BidStrain(r.call)]) {
            EXPECT_LE(r.score, -100) << BidShortText(r.call);
        }
    }
    EXPECT_EQ(t.LastTrace(MakeBid(2, NoTrump)).meaning, 116);
    EXPECT_EQ(t.Chosen(), MakeBid(3, Hearts));
}

// Seeded boards by the default cards and by Precision at both sides: no
// seat passes while partner's forcing bid, or the side's game force, stands
// below game.
TEST(ForcingBids, NoSeededBoardPassesAForcingBid) {
    for (const auto& [ns, ew] : std::vector<std::pair<std::string, std::string>>{
             {"Std American", "Two Over one"}, {"Precision", "Precision"}}) {
        ShippedTable t(ns, ew);
        std::vector<int> passed;
        int board = 0, forced = 0;
        t.afterChoice = [&](int call) {
            if (!t.b.PartnerBidForcesMe() &&
                !GameForceBinds(t.deal, t.b.DealDealer, t.deal.CurrentSeat))
                return;
            ++forced;
            if (call == P) passed.push_back(board);
        };
        for (board = 1; board <= 2000; ++board)
            t.Bid(board);
        EXPECT_GT(forced, 100) << ns << " v " << ew;
        EXPECT_EQ(passed, std::vector<int>{}) << ns << " v " << ew;
    }
}
