// Suit and hand valuation as the bidding and play engines read it, the
// "showed suit" tests over the auction's records, and the dealt hands
// coming back after play.
#include "deal/Hands.h"
#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tw;

// A holding written as its ranks, highest first: "AQ5", "T987", "" a void.
Holding Cards(const std::string& ranks) {
    // Bit n of the holding stands for rank n, so "4" alone gives 1u << 4. The ranks are ORed in:
    // their order in the string does not matter, and a rank written twice counts once.
    Holding h = 0;
    for (char c : ranks)
        h |= Holding{1} << RankOfChar(c);
    return h;
}

TSuitData Suit(const std::string& ranks) {
    TSuitData s;
    s.Cards = Cards(ranks);
    // Filling in Cards does not set the length, so it is counted here. The suit's own number also
    // stays unset, and a test that needs it must assign it.
    s.Length = s.CountCards();
    return s;
}

// A hand written as four holdings, spades first as bridge players write it.
THands Hand(const std::string& spades, const std::string& hearts, const std::string& diamonds,
            const std::string& clubs) {
    THands h;
    h.Suits[Spades].Cards = Cards(spades);
    h.Suits[Hearts].Cards = Cards(hearts);
    h.Suits[Diamonds].Cards = Cards(diamonds);
    h.Suits[Clubs].Cards = Cards(clubs);
    // Only the cards have been set so far. The points, lengths and shape the tests read come from
    // these two calls, so a later change to Cards leaves them stale until they are worked out
    // again.
    h.Evaluate();
    h.SetDistribution();
    return h;
}

TEST(SuitData, Valuation) {
    struct Case {
        const char* ranks;
        int hcp;
        double honours;
        const char* top;
        double quickTricks;
        bool stopper;
        bool tenace;
        bool strongLong;
    };
    // Honour count gives one for each of A, K, Q and J and a half for the ten: QT4 is 1.5 and the
    // full suit 4.5. The top honours stop at the queen, so KJ yields just "K". A strong long suit
    // needs two of them as well as length: AK5432 passes and A65432 fails.
    const Case cases[] = {
        {"", 0, 0.0, "", 0.0, false, false, false},
        {"K", 3, 1.0, "K", 0.0, false, false, false},   // a bare king is no trick, no stopper
        {"K5", 3, 1.0, "K", 0.5, true, true, false},    // king without ace and queen
        {"KQ5", 5, 2.0, "KQ", 1.0, true, false, false}, // no rank missing between K and Q
        {"AQ5", 6, 2.0, "AQ", 1.5, true, true, false},  // 14 - 12 = 2
        {"KJ", 4, 2.0, "K", 0.5, true, true, false},
        {"QT4", 2, 1.5, "Q", 0.0, true, true, false},
        {"AK", 7, 2.0, "AK", 2.0, true, false, false},
        {"AKQ", 9, 3.0, "AKQ", 3.0, true, false, false},
        {"A", 4, 1.0, "A", 1.0, true, false, false},
        {"Q4", 2, 1.0, "Q", 0.0, false, false, false},
        {"T987", 0, 0.5, "", 0.0, true, false, false}, // four cards with the ten
        {"9876", 0, 0.0, "", 0.0, false, false, false},
        {"98765", 0, 0.0, "", 0.0, true, false, false},
        {"AK5432", 7, 2.0, "AK", 2.0, true, false, true},
        {"KQ5432", 5, 2.0, "KQ", 1.0, true, false, true},
        {"A65432", 4, 1.0, "A", 1.0, true, false, false},
        {"AKQJT98765432", 10, 4.5, "AKQ", 3.0, true, false, true},
    };
    for (const auto& c : cases) {
        TSuitData s = Suit(c.ranks);
        SCOPED_TRACE(c.ranks);
        EXPECT_EQ(s.HCP(), c.hcp);
        EXPECT_DOUBLE_EQ(s.HonourCount(), c.honours);
        EXPECT_EQ(s.TopHonours(), c.top);
        // The count has to agree with the string of top honours, so its expected value is taken
        // from that string's length and needs no column.
        EXPECT_EQ(s.TopHonourCount(), static_cast<int>(std::string(c.top).size()));
        EXPECT_DOUBLE_EQ(s.QuickTricks(), c.quickTricks);
        EXPECT_EQ(s.HasStopper(), c.stopper);
        EXPECT_EQ(s.HasTenace(), c.tenace);
        EXPECT_EQ(s.IsStrongLongSuit(), c.strongLong);
    }
}

TEST(SuitData, Controls) {
    struct Case {
        const char* ranks;
        bool first, second;
        int level, levelCtl2;
    };
    // The level is 2 with first-round control, 1 with second-round control only and 0 with
    // neither. AK has both and still gives 2. With the flag set, first-round control drops to 1,
    // so an ace and a king count alike.
    const Case cases[] = {
        {"", true, false, 2, 1}, // a void
        {"A5", true, false, 2, 1}, {"K5", false, true, 1, 1},   {"5", false, true, 1, 1},
        {"AK", true, true, 2, 1},  {"Q54", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        TSuitData s = Suit(c.ranks);
        SCOPED_TRACE(c.ranks);
        EXPECT_EQ(s.HasFirstRoundControl(), c.first);
        EXPECT_EQ(s.HasSecondRoundControl(), c.second);
        EXPECT_EQ(s.ControlLevel(false), c.level);
        EXPECT_EQ(s.ControlLevel(true), c.levelCtl2);
    }
}

TEST(SuitData, RanksOfAVoidAndOfAHolding) {
    TSuitData v = Suit("");
    EXPECT_EQ(v.LowestCardBit(), 0u);
    // Asking for a card the suit lacks gives 2, the lowest rank, while LowestRank throws on a
    // void. A caller cannot tell this 2 from a deuce really held.
    EXPECT_EQ(v.NthHighestRank(1), 2);
    EXPECT_THROW(v.LowestRank(), IndexError);

    TSuitData s = Suit("KJ4");
    EXPECT_EQ(s.LowestRank(), 4);
    EXPECT_EQ(s.LowestCardBit(), 1u << 4);
    // Cards are counted from 1. Position 0 gives 14, the ace's rank, though this suit has no ace,
    // and position 4 of a three-card suit falls back to 2.
    EXPECT_EQ(s.NthHighestRank(0), 14);
    EXPECT_EQ(s.NthHighestRank(1), King);
    EXPECT_EQ(s.NthHighestRank(2), Jack);
    EXPECT_EQ(s.NthHighestRank(3), 4);
    EXPECT_EQ(s.NthHighestRank(4), 2);
    EXPECT_TRUE(s.HasRank(Jack));
    EXPECT_FALSE(s.HasRank(Queen));

    // These fields are given values first so that Clear has something to wipe; left at zero they
    // would prove nothing.
    s.SmallCards = 2;
    s.DealtCards = s.Cards;
    s.DealtSmall = 2;
    s.Clear();
    EXPECT_EQ(s.Cards | s.DealtCards, 0u);
    EXPECT_EQ(s.Length + s.SmallCards + s.DealtSmall, 0);
}

TEST(SuitData, GoodSuit) {
    struct Case {
        const char* ranks;
        int rhoMinLength;
        bool good;
    };
    // There are three ways to be good: an honour count above 2 with three cards, 6 points, or 5
    // points when the opponent has shown at least four cards. KQ with 3 and then 4 marks the edge
    // of the last.
    const Case cases[] = {
        {"KQT", 0, true},                   // honour count 2.5 with three cards
        {"KQ", 0, false},                   // two cards and 5 points
        {"KQ", 4, true},                    // 5 points over an opponent who showed the suit
        {"KQ", 3, false},  {"AQ", 0, true}, // 6 points
        {"QJ5", 0, false},                  // honour count 2 is not above 2
        {"AJ", 3, false},                   // 5 points, the opponent showed only three
        {"AJ", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranks);
        EXPECT_EQ(Suit(c.ranks).IsGoodSuit(c.rhoMinLength), c.good);
    }
}

TEST(Hands, EvaluateCountsPointsAndLengths) {
    THands h = Hand("AKJ52", "Q3", "K876", "4");
    // The hand holds 5 + 2 + 4 + 1 = 12 cards, so TotalCards must really count them. The fifth
    // spade is the one length point, making 13 + 1 = 14. In controls the ace counts 2 and each
    // king 1, giving 4.
    EXPECT_EQ(h.HCP, 4 + 3 + 1 + 2 + 3);
    EXPECT_EQ(h.Suits[Spades].Length, 5);
    EXPECT_EQ(h.LengthPoints, 1);
    EXPECT_EQ(h.TotalPoints(), 14);
    EXPECT_EQ(h.TotalCards(), 12);
    EXPECT_EQ(h.CountRank(King), 2);
    EXPECT_EQ(h.Controls(), 2 * 1 + 2);
    EXPECT_DOUBLE_EQ(h.CountQuickTricks(), 2.0 + 0.0 + 0.5 + 0.0);
    EXPECT_EQ(h.ShortestSuit(), Clubs);

    h.ExtraPoints = 3;
    EXPECT_EQ(h.TotalPoints(), 17);
    // 13 + 1 - 5 would be 9, so the floor of 13 decides the result.
    h.ExtraPoints = -5; // never below the high-card points
    EXPECT_EQ(h.TotalPoints(), h.HCP);
    h.Evaluate();
    EXPECT_EQ(h.ExtraPoints, 0);

    // Small cards are added to the twelve known ones: 12 + 2 = 14. Were the -1 added too, the
    // total would be 13.
    h.Suits[Clubs].SmallCards = 2;
    h.Suits[Hearts].SmallCards = -1; // a declared void adds nothing
    EXPECT_EQ(h.TotalCards(), 14);
    h.LosingTricks = 7.5;
    h.LoserAdjust = -0.5;
    EXPECT_DOUBLE_EQ(h.AdjustedLosers(), 7.0);
}

TEST(Hands, ShapeAndLongestSuits) {
    struct Case {
        const char *s, *h, *d, *c;
        int shape;
        bool noShort;
        int longest, second;
        int longestSuit, secondSuit, shortestSuit;
    };
    // The shape code is the four lengths, longest first, as decimal digits; thirteen cards in one
    // suit give 13 * 1000. Ties go different ways: the longest and shortest suits take the
    // lowest-ranking candidate, the second longest the highest-ranking one left. With 4-4-4-1 that
    // means diamonds longest, spades second.
    const Case cases[] = {
        {"K432", "Q32", "A432", "32", 4432, true, 4, 4, Diamonds, Spades, Clubs},
        {"AKQJT98765432", "", "", "", 13000, false, 13, 0, Spades, Hearts, Clubs},
        {"K432", "Q32", "A432", "2", 4431, false, 4, 4, Diamonds, Spades, Clubs},
        {"K5432", "Q32", "A4", "432", 5332, true, 5, 3, Spades, Hearts, Diamonds},
        {"K5432", "Q432", "A43", "4", 5431, false, 5, 4, Spades, Hearts, Clubs},
        {"K43", "Q32", "A42", "5432", 4333, true, 4, 3, Clubs, Spades, Diamonds},
        {"K4", "Q32", "A43265", "54", 6322, true, 6, 3, Diamonds, Hearts, Clubs},
        {"K432", "Q432", "A432", "5", 4441, false, 4, 4, Diamonds, Spades, Clubs},
        {"KQ32", "Q432", "A432", "", 4440, false, 4, 4, Diamonds, Spades, Clubs},
    };
    for (const auto& c : cases) {
        THands hand = Hand(c.s, c.h, c.d, c.c);
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(hand.ShapeCode, c.shape);
        EXPECT_EQ(hand.NoShortSuit, c.noShort);
        EXPECT_EQ(hand.LongestLength(), c.longest);
        EXPECT_EQ(hand.SecondLength(), c.second);
        EXPECT_EQ(hand.LongestSuit(), c.longestSuit);
        EXPECT_EQ(hand.SecondLongestSuit(), c.secondSuit);
        EXPECT_EQ(hand.ShortestSuit(), c.shortestSuit);
    }
}

TEST(Hands, InitNamesTheSeatAndItsSuits) {
    THands h;
    // Both flags are raised first, so the check below shows that Init lowers them.
    h.HumanControlled = h.FaceUp = true;
    h.Init(East);
    EXPECT_EQ(h.Seat, East);
    EXPECT_EQ(h.SeatName, "East");
    EXPECT_FALSE(h.HumanControlled || h.FaceUp);
    // Suits are numbered from clubs at 0 up to spades at 3, and the letters follow that order.
    const char letters[] = "CDHS";
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(h.Suits[s].Suit, s);
        EXPECT_EQ(h.Suits[s].Letter, letters[s]);
    }
    EXPECT_EQ(h.LastMeaning, 26);
    EXPECT_EQ(h.LastCall, CallNone);
}

TEST(Hands, RestoreDealtHandsPutsPlayedCardsBack) {
    DealState g;
    g.Hands[West].Suits[Hearts].DealtCards = Cards("AQ5");
    g.Hands[West].Suits[Hearts].Cards = Cards("Q"); // two cards played
    // This brings the values down to the lone queen. The length of 3 and the 6 points checked
    // below can then only come from RestoreDealtHands valuing the hand again itself.
    g.Hands[West].Evaluate();
    g.RestoreDealtHands();
    EXPECT_EQ(g.Hands[West].Suits[Hearts].Cards, Cards("AQ5"));
    EXPECT_EQ(g.Hands[West].Suits[Hearts].Length, 3);
    EXPECT_EQ(g.Hands[West].HCP, 6);
}

TEST(Hands, ShowedSuitTests) {
    DealState g;
    g.CurrentSeat = South;
    // Called once CurrentSeat is set, and before any question about "our side" or "the opponents",
    // which depend on who is to act.
    g.SetCurrentSeat();
    // West (left-hand opponent) bid hearts; East opened one club; North
    // showed four spades artificially.
    g.Hands[West].Shown.MinLength[Hearts] = 5;
    g.Hands[East].MeaningsShown.Add(37);
    g.Hands[North].Shown.MinLength[Spades] = 4;
    g.Hands[North].Suits[Spades].Artificial = true;
    g.Hands[South].Shown.MinLength[Spades] = 3;

    EXPECT_TRUE(g.SeatShowedSuit(West, Hearts));
    EXPECT_TRUE(g.SeatShowedSuit(East, Clubs));
    EXPECT_FALSE(g.SeatShowedSuit(East, Diamonds));
    EXPECT_FALSE(g.SeatShowedSuit(North, Spades));
    // No trump and "no suit" simply answer false here, whereas OpponentsShownLength throws for no
    // trump.
    EXPECT_FALSE(g.SeatShowedSuit(West, NoTrump));
    EXPECT_FALSE(g.SeatShowedSuit(West, NoSuit));

    EXPECT_TRUE(g.OpponentsShowedSuit(Hearts));
    EXPECT_TRUE(g.OpponentsShowedSuit(Clubs));
    // North's four spades are artificial and South's three are too few, so neither partner's
    // record counts.
    EXPECT_FALSE(g.OurSideShowedSuit(Spades));
    EXPECT_FALSE(g.OpponentsShowedSuit(Diamonds));
    // A meaning recorded for a whole side counts without any seat having shown the suit, and for
    // that side only: ours still answers false until it gets its own record.
    g.TheirMeanings.Add(123);
    EXPECT_TRUE(g.OpponentsShowedSuit(Diamonds));
    EXPECT_FALSE(g.OurSideShowedSuit(Diamonds));
    g.OurMeanings.Add(123);
    EXPECT_TRUE(g.OurSideShowedSuit(Diamonds));
    g.Hands[South].MeaningsShown.Add(38);
    EXPECT_TRUE(g.SeatShowedSuit(South, Diamonds));

    g.Hands[East].Shown.MinLength[Hearts] = 6;
    // The longer of the two opponents' lengths is taken, 6 over West's 5, and not their sum. The
    // spades shown by North and South do not enter into it.
    EXPECT_EQ(g.OpponentsShownLength(Hearts), 6);
    EXPECT_EQ(g.OpponentsShownLength(Spades), 0);
    EXPECT_THROW(g.OpponentsShownLength(NoTrump), IndexError);
}

TEST(Hands, GoodSuitAndControlsReadTheTable) {
    DealState g;
    g.CurrentSeat = North;
    g.SetCurrentSeat();
    TSuitData kq = Suit("KQ");
    // The suit must be named, because IsGoodSuit uses it to look up what the right-hand opponent
    // has shown there.
    kq.Suit = Diamonds;
    EXPECT_FALSE(g.IsGoodSuit(kq));
    g.Hands[West].Shown.MinLength[Diamonds] = 4; // right-hand opponent of North
    EXPECT_TRUE(g.IsGoodSuit(kq));

    TSuitData ace = Suit("A2");
    EXPECT_EQ(g.ControlLevel(ace), 2);
    g.SideConventions[NorthSouth].Add("CTL2", "X");
    EXPECT_EQ(g.ControlLevel(ace), 1);
    // North is still to act, yet the level returns to 2: the convention is looked up for the side
    // in ConventionSettings, and East-West have not been given it.
    g.ConventionSettings = EastWest;
    EXPECT_EQ(g.ControlLevel(ace), 2);
}

TEST(Hands, DefenderAgainstDeclarer) {
    DealState g;
    g.DeclarerSeat = South;
    for (Seat s : {North, East, South, West}) {
        g.CurrentSeat = s;
        // North, the declarer's partner, is no defender either. The seat number is printed on
        // failure because the loop has no trace of its own.
        EXPECT_EQ(g.IsDefender(), s == East || s == West) << int(s);
    }
}

} // namespace
