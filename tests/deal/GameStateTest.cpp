// The shared game state: the seat context follows the acting seat, the dealt
// hands come back, and a copy (as a hint or a tested call uses) leaves the
// original untouched.
#include "deal/GameState.h"
#include "deal/AuctionList.h"

#include <gtest/gtest.h>

namespace {

using namespace tw;

struct CountingList : AuctionList {
    int lines = 0;
    void Clear() override { lines = 0; }
    void AddLine(const std::string&) override { ++lines; }
    void SetLine(int, const std::string&) override {}
    std::string Line(int) const override { return {}; }
    int LineCount() const override { return lines; }
    void SetTopIndex(int) override {}
    void SetVisible(bool) override {}
    void SetEnabled(bool) override {}
    void Refresh() override {}
};

TEST(GameState, SetCurrentSeatDerivesTheSeatContext) {
    struct Case {
        Seat seat;
        std::uint8_t cardsPlayed;
        Seat partner, lho, rho;
        Side side;
        int trickPosition;
    };
    // The left-hand opponent is the next seat clockwise. The trick position is the remainder of
    // the cards played divided by 4, plus 1: 5 gives 2, 11 gives 4, and a finished deal of 52
    // gives 1 again.
    const Case cases[] = {
        {North, 0, South, East, West, NorthSouth, 1},
        {East, 5, West, South, North, EastWest, 2},
        {South, 11, North, West, East, NorthSouth, 4},
        {West, 52, East, North, South, EastWest, 1},
    };
    for (const auto& c : cases) {
        GameState g;
        g.CurrentSeat = c.seat;
        g.CardsPlayed = c.cardsPlayed;
        g.SetCurrentSeat();
        EXPECT_EQ(g.PartnerSeat, c.partner) << int(c.seat);
        EXPECT_EQ(g.LhoSeat, c.lho) << int(c.seat);
        EXPECT_EQ(g.RhoSeat, c.rho) << int(c.seat);
        EXPECT_EQ(g.CurrentSide, c.side) << int(c.seat);
        EXPECT_EQ(g.TrickPosition, c.trickPosition) << int(c.seat);
        // MyHand must refer to the entry in Hands itself, so that changes made through it reach
        // the game state.
        EXPECT_EQ(&g.MyHand(), &g.Hands[c.seat]);
        EXPECT_EQ(g.MyHand().Seat, c.seat);
        EXPECT_EQ(g.OtherSide(), OtherSideOf(c.side));
    }
}

TEST(GameState, ACopyChangesNothingInTheOriginal) {
    GameState original;
    CountingList list;
    original.AuctionListBox = &list;
    original.Auction = {"3", "2"};
    original.SideConventions[NorthSouth].Add("STAY", "X");
    original.Hands[South].Suits[Spades].Cards = 0x7000; // A-K-Q
    // HCP is worked out from the cards, so Evaluate must follow any change to them. Ace, king and
    // queen give 4 + 3 + 2 = 9.
    original.Hands[South].Evaluate();
    original.OurMeanings.Add(37);
    // This snapshot is a copy too and so has no auction list, which is why the list is compared
    // with its own address at the end.
    const GameState before = original;

    GameState copy = original;
    EXPECT_FALSE(copy.AuctionListBox) << "a copy must not reach the window's auction list";
    copy.Auction.push_back("7");
    copy.SideConventions[NorthSouth].Add("JACO", "X");
    // Replaces the copy's whole list. Were it shared, the original would no longer report STAY as
    // on.
    copy.SideConventions[NorthSouth].Assign({"STAY=O"});
    copy.Hands[South].Suits[Spades].Cards = 0;
    copy.Hands[South].Shown.MinLength[Spades] = 5;
    // With the spades gone, this would lower the original's 9 points if the hands were shared.
    copy.Hands[South].Evaluate();
    copy.OurMeanings.Add(38);
    copy.CurrentSeat = East;
    copy.SetCurrentSeat();
    copy.Plays[0] = {MakeCard(Spades, Ace), East};
    copy.Options.PlayerName = "Copy";
    copy.DeveloperMode = true;
    copy.ConventionSettings = EastWest;
    copy.ConventionOn("NONE");

    EXPECT_EQ(original.Auction, before.Auction);
    EXPECT_EQ(original.SideConventions[NorthSouth], before.SideConventions[NorthSouth]);
    EXPECT_TRUE(original.ConventionOn("STAY"));
    EXPECT_EQ(original.Hands[South].Suits[Spades].Cards, 0x7000u);
    EXPECT_EQ(original.Hands[South].HCP, 9);
    EXPECT_EQ(original.Hands[South].Shown, TShownRanges{});
    EXPECT_EQ(original.OurMeanings, before.OurMeanings);
    // North is the seat a new state starts with; the test sets a seat only on the copy.
    EXPECT_EQ(original.CurrentSeat, North);
    EXPECT_EQ(original.Plays[0], PlayRecord{});
    EXPECT_EQ(original.Options, before.Options);
    // The copy was asked about a code that is not in its settings, and that must leave no trace
    // here.
    EXPECT_EQ(original.LastMissingCode, "");
    EXPECT_EQ(original.AuctionListBox.get(), &list);
}

} // namespace
