// The hint pad's texts: ranges, per-suit rows, the caption and explanation
// of each kind of pad, the aces row by the side's key-card agreement, and
// pads evaluated on a copy that leave the live auction as it was.
#include "BidFixture.h"
#include "bidding/HintBid.h"
#include "deal/DealState.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// PointStr takes a range packed as the minimum times 100 plus the maximum: 1517 splits into 15 and
// 17. A maximum of 40 counts as no upper limit, so 1240 gives 12+, and 40 alone, with a minimum of
// 0, leaves nothing to write. 2237 keeps both ends because 37 is a real limit.
TEST(HintPad, PointRangesAsThePadWritesThem) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{1517, "15-17"}, {1240, "12+"}, {40, ""},        {12, "0-12"}, {0, "0-0"},
                 {2240, "22+"},   {640, "6+"},   {2237, "22-37"}, {707, "7-7"}};
    for (const Case& c : cases)
        EXPECT_EQ(PointStr(c.n), c.text) << c.n;
}

// The arrays run from clubs to spades and are printed backwards, so {2, 3, 0, 5} comes out as 5 0
// 3 2. The label fills eight columns and each suit three, which keeps the rows aligned. A length
// of 99 or a stopper of -1 is the blank; 0 is a value and prints.
TEST(HintPad, RowsRunFromSpadesToClubsWithBlanksForWhatIsNotShown) {
    EXPECT_EQ(HintDataSTR("Max Len", {{99, 99, 99, 99}}), "Max Len             ");
    EXPECT_EQ(HintDataSTR("Min Len", {{2, 3, 0, 5}}), "Min Len   5  0  3  2");
    EXPECT_EQ(HintDataSTR("Stopper", {{-1, 1, -1, 2}}), "Stopper   2     1   ");
    EXPECT_EQ(HintDataSTR("Controls", {{1, 1, 1, 1}}), "Controls  1  1  1  1");
}

TEST(HintPad, TheSuggestedCallShowsItsAlertTextOrItsShortExplanation) {
    BidTable t;
    t.Deal({"", "", "", ""});
    t.deal.GamePhase = PhaseBidHint;
    t.deal.CallToMake = 7; // 1NT
    t.deal.CallMeaning = 41;
    t.deal.CallAlert = 0;
    // Default ranges leave losers, aces and kings unset, which is why those rows are expected
    // empty below.
    t.b.BestShown = TShownRanges{};
    t.b.BestShown.MinPoints = 15;
    t.b.BestShown.MaxPoints = 17;
    HintPadText pad = FillHintPad(t.b);
    EXPECT_TRUE(pad.AcceptShown);
    EXPECT_EQ(pad.Caption, "Suggested Bid");
    EXPECT_EQ(pad.Points, "Tot Pts 15-17");
    EXPECT_EQ(pad.Explanation, " ");
    EXPECT_EQ(pad.Losers, "");
    EXPECT_EQ(pad.Aces, "");
    EXPECT_EQ(pad.Kings, "");

    t.deal.GamePhase = PhaseTestPad;
    t.deal.CallAlert = 2;
    t.b.BestShown.MaxPoints = 40;
    t.b.BestShown.MinPoints = 12;
    // This flag changes the label from Tot Pts to HCP; the range itself is written the same way,
    // 12 to 40 as 12+.
    t.b.BestShown.HcpOnly = true;
    t.b.BestShown.MaxLosers = 8.5;
    pad = FillHintPad(t.b);
    EXPECT_EQ(pad.Caption, "Test Bid");
    EXPECT_EQ(pad.Explanation, "Alert 2");
    EXPECT_EQ(pad.Points, "HCP 12+");
    EXPECT_EQ(pad.Losers, "or 0-8 LTC"); // 8.5 rounds to the even 8

    t.deal.Alerts.clear();
    EXPECT_EQ(FillHintPad(t.b).Explanation, "???");
    t.deal.CallAlert = 0;
    t.deal.CallMeaning = 28;
    EXPECT_EQ(FillHintPad(t.b).Explanation, "Undefined Bid");
}

TEST(HintPad, ASeatsCallsAreCaptionedByTheSeatWithoutAccept) {
    BidTable t;
    t.Deal({"", "", "", ""});
    // Calls count from 3 for 1C, five to a level, so 18 is 4C and 22 is 4NT. Meaning 5 names a
    // different convention by the call, and the meaning alone separates the two 4NT rows.
    struct Case {
        int call, meaning;
        const char* explanation;
    } cases[] = {{18, 5, "Gerber"}, {22, 5, "Blackwood"}, {22, 40, "Quantitative"}};
    for (const Case& c : cases) {
        t.deal.Hands[East].LastMeaning = static_cast<MeaningCode>(c.meaning);
        t.deal.Hands[East].LastCall = static_cast<CallCode>(c.call);
        const HintPadText pad = ExplainSeatOnCopy(t.b, t.deal, East);
        EXPECT_FALSE(pad.AcceptShown);
        EXPECT_EQ(pad.Caption, "East Showed");
        EXPECT_EQ(pad.Call, c.call);
        EXPECT_EQ(pad.Explanation, c.explanation) << c.call;
    }
    // A seat that has not called shows no call.
    EXPECT_EQ(ExplainSeatOnCopy(t.b, t.deal, West).Call, CallNone);
}

TEST(HintPad, AcesFollowTheExplainedSidesKeyCardsAndTheListInForceComesBack) {
    BidTable t;
    t.Deal({"", "", "", ""});
    // The sides differ on RKC so that the label, Key Cds or Aces, tells whose card was read.
    t.Card(EastWest, {{"RKC", "X"}});
    t.Card(NorthSouth, {{"RKC", "O"}});
    t.deal.GamePhase = PhaseExplaining;
    t.deal.ConventionSettings = NorthSouth;
    t.b.BestShown = TShownRanges{};
    t.b.BestShown.Aces = 3;
    t.b.BestShown.TrumpQueen = 0;
    t.b.BestShown.Kings = 1;
    // For the queen, 0 is held, 1 denied and 2 undecided. North's 0 adds no text, because his side
    // counts plain aces.
    struct Case {
        Seat seat;
        std::uint8_t queen;
        const char* aces;
    } cases[] = {{East, 0, "Key Cds 3, with Q"},
                 {West, 1, "Key Cds 3, w/o Q"},
                 {East, 2, "Key Cds 3, Q maybe"},
                 {North, 0, "Aces    3"}};
    for (const Case& c : cases) {
        t.deal.ExplainedSeat = c.seat;
        t.b.BestShown.TrumpQueen = c.queen;
        const HintPadText pad = FillHintPad(t.b);
        EXPECT_EQ(pad.Aces, c.aces);
        EXPECT_EQ(pad.Kings, "Kings 1");
        EXPECT_EQ(t.deal.ConventionSettings, NorthSouth);
    }
    // Kings and controls share one row: with Kings at -1 the controls take it.
    t.b.BestShown.Kings = -1;
    t.b.BestShown.Controls = 5;
    EXPECT_EQ(FillHintPad(t.b).Kings, "Ctls  5");
}

TEST(HintPad, HintAndTestOnACopyChangeNothingLive) {
    BidTable t;
    t.Deal({"AKJ32.K32.Q32.32", "", "", ""}, North);
    t.deal.Hands[North].HumanControlled = true;
    // North is to bid, so a list switched to his side and left in force would fail the check
    // below.
    t.deal.ConventionSettings = EastWest;
    const auto hands = t.deal.Hands;
    const auto callToMake = t.deal.CallToMake;
    const TShownRanges best = t.b.BestShown;

    const HintPadText hint = HintCallOnCopy(t.b, t.deal);
    EXPECT_EQ(hint.Call, 6); // 1S
    EXPECT_EQ(hint.Caption, "Suggested Bid");
    // The spades are five long, and the leading blanks match a whole three-wide column.
    EXPECT_NE(hint.MinLen.find("  5"), std::string::npos) << hint.MinLen;
    const HintPadText test = TestCallOnCopy(t.b, t.deal, 22);
    EXPECT_EQ(test.Caption, "Test Bid");
    EXPECT_EQ(test.Call, 22);

    EXPECT_EQ(t.deal.CallCount, 0);
    EXPECT_EQ(t.deal.CallToMake, callToMake);
    EXPECT_EQ(t.deal.ConventionSettings, EastWest);
    EXPECT_EQ(t.b.BestShown, best);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(t.deal.Hands[s].Shown, hands[s].Shown);
        EXPECT_EQ(t.deal.Hands[s].ExtraPoints, hands[s].ExtraPoints);
        EXPECT_EQ(t.deal.Hands[s].LengthPoints, hands[s].LengthPoints);
    }
}

// A pass shows what it shows: with nobody having opened at most 12 points;
// once the opponents have opened no point limit, which the pad writes as
// "Tot Pts " alone.
TEST(HintPad, APassShowsItsPointsOnlyWhenItLimitsThem) {
    const std::array<std::string, 4> hands{"5432.J54.J54.J54", "AKQJ6.AKQ.AKQ.AK", "", ""};
    BidTable first;
    first.Deal(hands, North);
    HintPadText pad = HintCallOnCopy(first.b, first.deal);
    EXPECT_EQ(pad.Call, CallPass);
    EXPECT_EQ(pad.Points, "Tot Pts 0-12");

    BidTable over;
    // With East dealing, 1S and two passes bring the turn to North, whose hand the hint must
    // judge; the seat checks stop the test if the order slips.
    over.Deal(hands, East);
    ASSERT_TRUE(over.Make(MakeBid(1, Spades)));
    ASSERT_EQ(over.SeatToCall(), South);
    ASSERT_TRUE(over.Make(CallPass));
    ASSERT_EQ(over.SeatToCall(), West);
    ASSERT_TRUE(over.Make(CallPass));
    ASSERT_EQ(over.SeatToCall(), North);
    pad = HintCallOnCopy(over.b, over.deal);
    EXPECT_EQ(pad.Call, CallPass);
    EXPECT_EQ(pad.Points, "Tot Pts ");
}

} // namespace
