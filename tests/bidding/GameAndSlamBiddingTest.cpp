// Game and slam bidding checked as a bridge player sees it: hands from
// seeded boards where the computer bid a game or a slam the hand cannot
// hold, and the hands beside them that should still bid it.
#include "ShippedTable.h"

#include "deal/Codes.h"
#include "deal/DealState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace bidtest;

namespace {

constexpr int P = 2, X = 1;

// A table bidding by the shipped cards: North-South "Std American",
// East-West "Two Over one", unless named.
using ShippedCards = CardTable;

} // namespace

TEST(GameBidding, TheAnswerToAGameInvitationInTheAgreedMajor) {
    // Board 14: East opens 1H on 17 and invites with 3H after West's raise;
    // West's flat 7 with three trumps is the bottom of the raise and passes.
    // The game bid allows partner's 17-19 range one point once, so 8 accept.
    struct Case {
        const char* west;
        int expected;
    } cases[] = {
        {"A63.Q76.876.JT54", P},             // 7, 4-3-3-3: the board as dealt
        {"A63.Q76.J76.JT54", MakeBid(4, 2)}, // 8: accepts
        {"A63.Q76.K76.JT54", MakeBid(4, 2)}, // 10: the top of the raise
    };
    for (const Case& c : cases) {
        ShippedCards t;
        t.Deal({"", "K4.AKJT5.Q432.K3", "", c.west}, East);
        EXPECT_EQ(t.ChooseAfter({MakeBid(1, 2), P, MakeBid(2, 2), P, MakeBid(3, 2), P}), c.expected)
            << c.west;
    }
}

TEST(GameBidding, TwoOverOneForcesToGameOnlyWhenTheOpponentPassed) {
    // Board 212: West opens 1H, North doubles for takeout, and East's 2D on
    // 5 HCP with eight diamonds is a competitive bid, not a game force.
    struct Case {
        const char* east;
        int rhoCall;
        bool gameForcing;
    } cases[] = {
        {"43.8.AJT98732.65", X, false}, // the board as dealt
        {"43.85.AKJT98.A65", X, false}, // 12 over the double: still no force
        {"43.85.AKJT98.A65", P, true},  // 12 uncontested: two over one
    };
    for (const Case& c : cases) {
        ShippedCards t;
        t.Deal({"", c.east, "", "Q.KQJT976.Q5.J72"}, West);
        const int call = t.ChooseAfter({MakeBid(1, 2), c.rhoCall});
        ASSERT_EQ(call, MakeBid(2, 1)) << c.east;
        EXPECT_TRUE(t.Make(call));
        const bool forcing = t.deal.CallAlert == 112 || t.deal.Hands[East].Shown.MinPoints >= 13;
        EXPECT_EQ(forcing, c.gameForcing) << c.east << " after " << c.rhoCall;
    }
}

TEST(SlamBidding, PartnerCountsOnlyThePointsACallStandingOnItsLosersHolds) {
    // A strong rebid after partner's pass asks for the points of a game or
    // more, or a hand of few losers; either will do. Made on its losers, it
    // shows only the points the bidder holds, and partner, reading no more
    // than that, stays out of slam.
    struct Case {
        const char* board;
        const char* ns;
        const char* ew;
        std::array<std::string, 4> hands; // North, East, South, West
        int dealer, vul;
        std::vector<int> calls; // up to the call on its losers
        int bidder;
        int call;
    };
    const std::vector<Case> cases{
        {"224: 1S 2D P P 2S 4D, 12 HCP, then 5NT on 9",
         "Std American",
         "Two Over one",
         {"Q.4.KQJ8432.KJT8", "J72.QJ6.T76.9432", "T95.K975.95.AQ76", ""},
         West,
         2,
         {MakeBid(1, 3), MakeBid(2, 1), P, P, MakeBid(2, 3)},
         North,
         MakeBid(4, 1)},
        {"501: P 1S 3H P P 4S, 17 HCP, then Blackwood on 6",
         "Std American",
         "Two Over one",
         {"T86.Q8.QT42.KQT2", "AKQJ542.7.K3.A54", "3.AKT6543.J876.8", ""},
         North,
         1,
         {P, MakeBid(1, 3), MakeBid(3, 2), P, P},
         East,
         MakeBid(4, 3)},
        {"68, Precision: 1C X P P 3D, 18 HCP, then 6NT on 4",
         "Precision",
         "Precision",
         {"2.K93.6.AKT96542", "Q854.T754.97.Q83", "T963.AJ862.KT5.7", ""},
         West,
         3,
         {MakeBid(1, 0), X, P, P},
         West,
         MakeBid(3, 1)},
    };
    for (const Case& c : cases) {
        ShippedCards t(c.ns, c.ew);
        t.Deal(c.hands, c.dealer, c.vul);
        for (THands& h : t.deal.Hands)
            h.HumanControlled = false;
        ASSERT_EQ(t.ChooseAfter(c.calls), c.call) << c.board;
        ASSERT_TRUE(t.Make(c.call)) << c.board;
        const THands& bidder = t.deal.Hands[c.bidder];
        EXPECT_LE(bidder.Shown.MinPoints, bidder.TotalPoints()) << c.board;
        // The next opponent calls; partner reads the call so and makes no
        // slam and no slam try over it.
        t.b.ChooseBid();
        ASSERT_TRUE(t.b.MakeCall()) << c.board;
        EXPECT_EQ(t.b.PartnerMin, bidder.Shown.MinPoints) << c.board;
        t.b.ChooseBid();
        EXPECT_LT(t.deal.CallToMake, MakeBid(4, 4))
            << c.board << ": partner bids " << BidShortText(t.deal.CallToMake);
    }
}

TEST(SlamBidding, ASmallSlamNeedsAllButOneAceHeldOrShown) {
    // Board 1842: East's 1C, South's 3H, West's negative double and East's
    // 3S raised to 4S. East holds two aces and West has shown none, so East
    // asks rather than bid six (two aces are missing); over the answer
    // showing none he signs off.
    struct Case {
        const char* south;
        const char* west;
        std::vector<int> after;
        int expected;
    } cases[] = {
        {"T4.AKT9872.AT4.4", "KQ875.J3.J82.J98", {}, MakeBid(4, 4)},
        {"T4.AKT9872.AT4.4",
         "KQ875.J3.J82.J98",
         {MakeBid(4, 4), P, MakeBid(5, 0), P},
         MakeBid(5, 3)},
    };
    for (const Case& c : cases) {
        ShippedCards t;
        t.Deal({"J.Q654.Q9763.765", "A9632..K5.AKQT32", c.south, c.west}, East, 1);
        std::vector<int> calls{
            MakeBid(1, 0), MakeBid(3, 2), X, P, MakeBid(3, 3), P, MakeBid(4, 3), P};
        calls.insert(calls.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(t.ChooseAfter(calls), c.expected) << "after " << c.after.size() << " more calls";
    }
}

TEST(SlamBidding, ASlamOrAControlBidPastFiveNeedsTheSidesAces) {
    // Precision at both sides. Six over partner's raise to five, and a
    // control bid past five of the agreed suit, which leaves partner no
    // call below six, need the aces (with key cards four of the five) by
    // what the bidder holds and partner has shown; partner's aces not shown
    // count as none. Without them the bidder passes five.
    struct Case {
        const char* why;
        std::array<std::string, 4> hands; // North, East, South, West
        int dealer, vul;
        std::vector<int> calls;
        int expected;
    } cases[] = {
        {"board 786's hands, West with three aces and the trump king with three aces and the trump "
         "king: the control bid on the way to six",
         {"T54.J842.T85.Q73", "93.AQT9.Q73.KJ98", "K8762.73.2.T6542", "AQJ.K65.AKJ964.A"},
         East,
         1,
         {MakeBid(1, 4), P, MakeBid(2, 0), P, MakeBid(2, 2), MakeBid(3, 2), MakeBid(4, 1), P,
          MakeBid(5, 1), P},
         MakeBid(5, 3)},
        {"board 1096: West's 7H over 6H without an ace",
         {"QJ752.T3.975.K86", "4.AK984.AJ62.Q72", "9.7.T843.AJT9543", "AKT863.QJ652.KQ."},
         West,
         0,
         {MakeBid(1, 3), P, MakeBid(2, 2), P, MakeBid(4, 2), P, MakeBid(5, 1), P, MakeBid(5, 3), P,
          MakeBid(6, 2), P},
         P},
        {"board 1709: North's 5H over 5D with two aces",
         {"T9654.A.KQJT42.A", "A872.Q9862..KT96", "KQ.KT53.9863.Q52", "J3.J74.A75.J8743"},
         North,
         3,
         {MakeBid(1, 3), P, MakeBid(1, 4), P, MakeBid(3, 1), P, MakeBid(5, 1), P},
         P},
        {"1709, North with three aces",
         {"A9654.A.KQJT42.A", "T872.Q9862..KT96", "KQ.KT53.9863.Q52", "J3.J74.A75.J8743"},
         North,
         3,
         {MakeBid(1, 3), P, MakeBid(1, 4), P, MakeBid(3, 1), P, MakeBid(5, 1), P},
         MakeBid(5, 2)},
        {"board 1891: West's 5D over 5C with one ace",
         {"T832.5.QJT65.T32", "AKQJ54.984.9.986", "976.AKJ72.732.A5", ".QT63.AK84.KQJ74"},
         South,
         2,
         {MakeBid(1, 2), X, P, MakeBid(2, 2), P, MakeBid(3, 0), P, MakeBid(3, 3), P, MakeBid(4, 1),
          P, MakeBid(5, 0), P},
         P},
        {"board 127: East's 5S over 5D with two aces",
         {"74.A962.JT2.K743", "AKQ83.J.AK763.Q6", "T965.87543.5.A85", "J2.KQT.Q984.JT92"},
         South,
         1,
         {P, P, P, MakeBid(1, 0), P, MakeBid(1, 4), P, MakeBid(2, 3), P, MakeBid(3, 4), P,
          MakeBid(4, 1), P, MakeBid(5, 1), P},
         P},
    };
    for (const Case& c : cases) {
        ShippedCards t("Precision", "Precision");
        t.Deal(c.hands, c.dealer, c.vul);
        EXPECT_EQ(t.ChooseAfter(c.calls), c.expected) << c.why;
    }
}

TEST(SlamBidding, PartnersUnknownAcesAreAskedForRatherThanTriedForAtFive) {
    // With a suit agreed, a hand whose slam fails the slam test only on the
    // aces partner has not shown (they count as none) asks for them while
    // 4NT is still below the contract and every answer short of slam stops
    // at five, rather than make a five-level try that partner, who may not
    // count aces unshown either, passes. Over partner's five-level raise, a
    // hand holding the aces of the suits the try's bidder denied bids the
    // slam. Each of these stopped in five before; each slam makes double
    // dummy.
    const char* std = "Std American";
    const char* twoOverOne = "Two Over one";
    const char* precision = "Precision";
    const std::array<std::string, 4> board1273{"KQ84.AQ53.KT87.Q", "J652.T982.QJ9.87",
                                               "AT97.J64.A3.KJ62", "3.K7.6542.AT9543"};
    const std::vector<int> to4S{MakeBid(1, 1), P, MakeBid(1, 3), P, MakeBid(4, 3), P};
    std::vector<int> toAnswer = to4S;
    toAnswer.insert(toAnswer.end(), {MakeBid(4, 4), P, MakeBid(5, 1), P});
    const ExpectedCall cases[] = {
        {{"board 1273: South, two aces, over North's raise to 4S asks, rather than bid 5D", std,
          twoOverOne, board1273, North, 2, to4S},
         MakeBid(4, 4)},
        {{"1273: over the answer showing one ace South bids the slam", std, twoOverOne, board1273,
          North, 2, toAnswer},
         MakeBid(6, 3)},
        {{"board 1622: West, void in clubs, over East's 4S after the splinter asks, rather than "
          "bid 5S",
          std,
          twoOverOne,
          {".QT64.A954.JT954", "KJT53.87.KJ6.AK7", "96.J92.873.Q8632", "AQ8742.AK53.QT2."},
          East,
          2,
          {MakeBid(1, 3), P, MakeBid(3, 2), P, MakeBid(4, 3), P}},
         MakeBid(4, 4)},
        {{"board 1788: South, with the aces of the suits North's 5H denied, bids 6H",
          precision,
          precision,
          {"J.AQ874.QJT62.K9", "7654.T5.A3.T8764", "AQT93.J963.K7.A2", "K82.K2.9854.QJ53"},
          West,
          1,
          {P, MakeBid(1, 2), P, MakeBid(1, 3), P, MakeBid(2, 1), P, MakeBid(4, 2), P, MakeBid(5, 2),
           P}},
         MakeBid(6, 2)},
        {{"board 371: North's 5C is game in the agreed minor, no slam try: no ask in its place",
          precision,
          precision,
          {"JT53.A.T987.AKQ9", "Q7.J532.QJ543.T2", "942.QT6.AK.87654", "AK86.K9874.62.J3"},
          South,
          2,
          {P, MakeBid(1, 2), X, MakeBid(2, 2), MakeBid(4, 0), P}},
         MakeBid(5, 0)},
    };
    ExpectCalls(cases);
}

TEST(SlamBidding, TheAcesAreNotAskedForInPlaceOfATryOverASuitPartnerNeverSupported) {
    // The ask replaces the five-level try only over a suit both hands have
    // bid or raised; over the bidder's own suit, which partner never bid or
    // agreed, the try stands.
    const ExpectedCall cases[] = {
        {{"board 9884: East's seven hearts, West void in them, bidding spades and diamonds: 5H, "
          "no longer 4NT and 6H doubled, four down",
          "Std American",
          "Two Over one",
          {"KT2.QJ98.KQT5.J8", "5.AK65432.3.A654", "J63.T7.84.KQT973", "AQ9874..AJ9762.2"},
          West,
          1,
          {MakeBid(1, 3), X, MakeBid(2, 2), MakeBid(3, 0), MakeBid(4, 1), X, P, P, MakeBid(4, 3),
           P}},
         MakeBid(5, 2)},
        {{"board 1768: East's strong 2C with seven spades, West bidding hearts and diamonds: 5S, "
          "no "
          "longer 4NT",
          "Std American",
          "Two Over one",
          {"J73.K86.T975.854", "AQT8542.A.AK.AKQ", "96.JT32.843.J976", "K.Q9754.QJ62.T32"},
          West,
          0,
          {P, P, MakeBid(2, 0), P, MakeBid(2, 2), P, MakeBid(2, 3), P, MakeBid(4, 1), P}},
         MakeBid(5, 3)},
    };
    ExpectCalls(cases);
}

TEST(SlamBidding, TheAcesAreNotAskedForWhereAnAnswerShortOfSlamIsPastFive) {
    // The ask replaces the five-level try only where every answer short of
    // slam leaves five of the agreed suit to stop in: two aces (key cards)
    // missing, and, on the values on which the asker signs off rather than
    // bid a slam off an ace, one missing. Where the answer one short is past
    // five the try stands; on the values for a slam off an ace the ask does.
    const ExpectedCall cases[] = {
        {{"board 21696: East, 9 HCP, diamonds agreed: the answer showing two key cards, one "
          "short, is 5H, past 5D: 5C, no longer 4NT, 5H and 6D three down",
          "Precision",
          "Precision",
          {"9873.KJ9.JT7.T93", "QT42.T42.AK964.5", "J65.AQ73.Q5.8642", "AK.865.832.AKQJ7"},
          West,
          2,
          {MakeBid(1, 0), P, MakeBid(2, 1), P, MakeBid(3, 1), P, MakeBid(3, 4), P, MakeBid(4, 0),
           P}},
         MakeBid(5, 0)},
        {{"board 1318: East, hearts agreed: two key cards with the queen, one short, answer 5S, "
          "past 5H: 5C, no longer 4NT, 5S and 6H",
          "Std American",
          "Two Over one",
          {"J962.9.632.Q9853", "8.AKT642.95.KJT2", "AKT743.87.QT74.4", "Q5.QJ53.AKJ8.A76"},
          East,
          3,
          {MakeBid(1, 2), MakeBid(1, 3), MakeBid(2, 4), P, MakeBid(3, 3), P, MakeBid(4, 0), P}},
         MakeBid(5, 0)},
        {{"board 1061: North, hearts agreed, on the values for six off an ace: 4NT, though the "
          "answer one short is 5S",
          "Precision",
          "Precision",
          {"KQ64.AT82.A654.J", "T987.6.JT98.KQ54", "A.KQJ7543.K3.T32", "J532.9.Q72.A9876"},
          North,
          1,
          {MakeBid(1, 1), P, MakeBid(2, 2), P, MakeBid(4, 2), P, MakeBid(4, 3), P}},
         MakeBid(4, 4)},
    };
    ExpectCalls(cases);
}

TEST(SlamBidding, OneAceDoesNotAskWhereTheAnswerTwoShortIsPastFive) {
    // With one ace (key card) in the hand, partner's answer showing two
    // missing is past five of the agreed suit with a minor agreed, or with
    // key cards: the asker would bid six off two aces, so he does not ask.
    // Short of the values for six off an ace he signs off; with them, over
    // partner's four of the suit, he bids the slam.
    const ExpectedCall cases[] = {
        {{"board 20302: North, 6-5 in the minors with the ace of diamonds, diamonds agreed: 5D, "
          "no longer 4NT, 5H (two key cards) and 6D doubled off two aces",
          "Precision",
          "Precision",
          {"3.K.AQJ93.KQT975", "AK6.9764.642.A84", "9852.AQT852.KT8.", "QJT74.J3.75.J632"},
          East,
          0,
          {P, P, P, MakeBid(1, 1), P, MakeBid(1, 2), MakeBid(1, 3), MakeBid(2, 1), MakeBid(2, 3),
           MakeBid(3, 1), P}},
         MakeBid(5, 1)},
        {{"board 464: East, the ace of hearts, over West's 4C raise of his clubs: 6C, no longer "
          "4NT",
          "Std American",
          "Two Over one",
          {"T84.T873.J84.K54", "K52.AKQ.Q3.JT963", "QJ96.J9652.752.2", "A73.4.AKT96.AQ87"},
          West,
          2,
          {MakeBid(1, 1), P, MakeBid(2, 0), P, MakeBid(4, 0), P}},
         MakeBid(6, 0)},
        {{"board 464 with Precision: East, over the strong club's 4D: 6D, no longer 4NT or, the "
          "ask rejected, 6NT and 7S",
          "Precision",
          "Precision",
          {"T84.T873.J84.K54", "K52.AKQ.Q3.JT963", "QJ96.J9652.752.2", "A73.4.AKT96.AQ87"},
          West,
          2,
          {MakeBid(1, 0), P, MakeBid(2, 4), P, MakeBid(4, 1), P}},
         MakeBid(6, 1)},
    };
    ExpectCalls(cases);
}

TEST(SlamBidding, ATryMadeInPlaceOfAVetoedPassIsNotTurnedIntoTheAsk) {
    // Board 791, Precision at both sides: over South's 4H North's pass, rated
    // well, understates the hand and is vetoed for strength; the five-level
    // try it falls back to stands, and is not turned into 4NT and six.
    CardTable t("Precision", "Precision");
    t.Deal({"JT984.AKT62.3.K6", "A762.954.J96.JT5", "KQ.J873.AQ872.A3", "53.Q.KT54.Q98742"}, South,
           3);
    for (int call : std::vector<int>{MakeBid(1, 0), P, MakeBid(1, 3), P, MakeBid(2, 1), P,
                                     MakeBid(2, 2), P, MakeBid(4, 2), P})
        ASSERT_TRUE(t.Make(call));
    t.b.Tracing = true;
    t.b.ChooseBid();
    EXPECT_GT(t.LastTrace(P).score, 0);
    EXPECT_EQ(t.LastTrace(MakeBid(5, 2)).score, -200);
    EXPECT_EQ(t.Chosen(), MakeBid(5, 2));
}

TEST(SlamBidding, AfterTheQueenAskAKeyCardMissingKeepsTheSideInSix) {
    // Board 1096, Precision at both sides: East asks, West's 5D shows one key
    // card (East holds three: one is missing), East asks for the trump queen
    // and West shows it. The grand still lacks the club ace: East bids six.
    ShippedCards t("Precision", "Precision");
    t.Deal({"QJ752.T3.975.K86", "4.AK984.AJ62.Q72", "9.7.T843.AJT9543", "AKT863.QJ652.KQ."}, West,
           0);
    EXPECT_EQ(t.ChooseAfter({MakeBid(1, 3), P, MakeBid(2, 2), P, MakeBid(4, 2), P, MakeBid(4, 4), P,
                             MakeBid(5, 1), P, MakeBid(5, 3), P, MakeBid(6, 0), P}),
              MakeBid(6, 2));
}

TEST(SlamBidding, BoardsNoLongerBidASlamOffTwoAces) {
    // Boards as the computer bids them at every seat, Precision at both
    // sides: 786, West's 6D over partner's 5D with one ace (the slam the
    // hand is too strong for, bid because nothing else was left); 127,
    // East's 5S control bid past 5D with two aces, then West's 6D. Both
    // sides now stop in five of their suit.
    ShippedTable t("Precision");
    for (int board : {786, 127}) {
        const ShippedTable::Result r = t.Bid(board);
        int last = CallPass;
        for (int c : r.calls)
            if (c >= 3) last = c;
        EXPECT_EQ(last, MakeBid(5, 1)) << "board " << board;
    }
}

TEST(SlamBidding, AJumpToASlamThatFailsTheSlamTestStaysBelowPassAForcedOneIsBid) {
    // Board 1360's hands (Precision both sides), the trump ask below game:
    // after West's strong club, North's 2H, East's positive 3D and West's
    // 4D asking for the quality of the diamonds, East's 4NT answer can be
    // passed; six of diamonds by a jump, two down, fails the slam test and
    // scores below the pass (on the board North overcalls 3H, and West's 5D
    // is a raise at game, not an ask). Board 1828: South's control bid of
    // 5S above five of the agreed clubs forces, so passing it is rated worse
    // still and North bids the slam. (Six without a jump that fails the
    // test scores below the pass too: the table of
    // SlamZone.SixOfTheAgreedSuitThatFailsTheSlamTestScoresBelowPass.)
    struct Case {
        const char* ns;
        const char* ew;
        std::array<std::string, 4> hands;
        int dealer, vul;
        std::vector<int> calls;
        int expected; // the call chosen, or the slam that scores below the pass
        bool belowPass;
    } cases[] = {
        {"Precision",
         "Precision",
         {"Q.KJT7432.763.43", "9765.Q6.AQJ95.86", "AK82.985.T2.JT52", "JT43.A.K84.AKQ97"},
         West,
         2,
         {MakeBid(1, 0), MakeBid(2, 2), MakeBid(3, 1), P, MakeBid(4, 1), P, MakeBid(4, 4), P},
         MakeBid(6, 1),
         true},
        {"Std American",
         "Two Over one",
         {".KT9432.8742.A83", "K9642.QJ.K63.QT7", "AQJ53.A.AQ.K9542", "T87.8765.JT95.J6"},
         West,
         3,
         {P, P, MakeBid(1, 3), X, P, MakeBid(3, 2), P, MakeBid(4, 0), P, MakeBid(5, 0), P,
          MakeBid(5, 3), P},
         MakeBid(6, 0),
         false},
    };
    for (const Case& c : cases) {
        ShippedCards t(c.ns, c.ew);
        t.Deal(c.hands, c.dealer, c.vul);
        t.b.Tracing = true;
        const int chosen = t.ChooseAfter(c.calls);
        if (!c.belowPass) {
            EXPECT_EQ(chosen, c.expected) << c.ns;
            continue;
        }
        EXPECT_EQ(t.deal.Hands[East].LastMeaning, 151) << "the answer to the ask";
        EXPECT_LT(t.LastTrace(c.expected).score, t.LastTrace(P).score) << c.ns;
    }
}
