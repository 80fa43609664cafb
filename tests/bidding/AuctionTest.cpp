// Whole auctions: recording calls, the contract, the auction list, the
// faults mended in the recording of calls, and sweeps over seeded boards.
#include "BidFixture.h"
#include "deal/AuctionList.h"
#include "deal/GameState.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bidtest;

// An auction list that keeps its lines.
class ListRecorder : public AuctionList {
public:
    std::vector<std::string> lines;
    void Clear() override { lines.clear(); }
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void SetLine(int i, const std::string& text) override {
        lines.at(static_cast<std::size_t>(i)) = text;
    }
    std::string Line(int i) const override { return lines.at(static_cast<std::size_t>(i)); }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void SetTopIndex(int) override {}
    void SetVisible(bool) override {}
    void SetEnabled(bool) override {}
    void Refresh() override {}
};

void AllUser(BidTable& t) {
    for (auto& h : t.deal.Hands)
        h.HumanControlled = true;
    t.b.SetupBidContext();
}

TEST(Auction, FourPassesEndAPassedOutDealThreeDoNot) {
    BidTable t;
    t.Deal({"", "", "", ""}, North);
    AllUser(t);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(t.Make(2));
    EXPECT_FALSE(t.b.AuctionOver());
    ASSERT_TRUE(t.Make(2));
    EXPECT_TRUE(t.b.AuctionOver());
    EXPECT_EQ(t.deal.LastContract, 2);
}

TEST(Auction, DeclarerIsThePartnerWhoFirstNamedTheStrain) {
    struct Case {
        std::vector<int> calls;
        int declarer;
    };
    const std::vector<Case> cases{
        {{5, 2, 10, 2, 20, 2, 2, 2}, North}, // 1H P 2H P 4H: North named hearts first
        {{6, 2, 10, 2, 20, 2, 2, 2}, South}, // 1S P 2H P 4H: South named hearts first
        {{2, 5, 1, 0, 2, 2, 2}, East},       // P 1H X XX: the redouble leaves East declarer
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", "", ""}, North);
        AllUser(t);
        for (int call : c.calls)
            ASSERT_TRUE(t.Make(call));
        EXPECT_TRUE(t.b.AuctionOver());
        EXPECT_EQ(t.deal.DeclarerSeat, c.declarer);
    }
    BidTable t;
    t.Deal({"", "", "", ""}, North);
    AllUser(t);
    for (int call : {2, 5, 1, 0})
        ASSERT_TRUE(t.Make(call));
    EXPECT_EQ(t.deal.DoubledState, 2);
    EXPECT_EQ(t.b.DoubledContract, 5);
}

TEST(Auction, TheLibraryRefusesAnIllegalCall) {
    BidTable t;
    t.Deal({"", "", "", ""}, North);
    AllUser(t);
    EXPECT_FALSE(t.Make(1)) << "double with no bid";
    EXPECT_FALSE(t.Make(0)) << "redouble with no bid";
    EXPECT_FALSE(t.Make(38)) << "no call";
    ASSERT_TRUE(t.Make(10)); // North 2H
    EXPECT_FALSE(t.Make(9)) << "2D is insufficient";
    EXPECT_FALSE(t.Make(10)) << "2H again";
    EXPECT_FALSE(t.Make(0)) << "redouble of an undoubled contract";
    ASSERT_TRUE(t.Make(2)); // East
    EXPECT_FALSE(t.Make(1)) << "South doubles partner's contract";
    ASSERT_TRUE(t.Make(2)); // South
    ASSERT_TRUE(t.Make(1)); // West doubles
    EXPECT_FALSE(t.Make(1)) << "double a doubled contract";
    ASSERT_TRUE(t.Make(2));
    ASSERT_TRUE(t.Make(2));
    ASSERT_TRUE(t.Make(2));
    ASSERT_TRUE(t.b.AuctionOver());
    EXPECT_FALSE(t.Make(2)) << "a call after the auction is over";
    EXPECT_EQ(t.deal.CallCount, 7);
    EXPECT_EQ(t.deal.Auction.size(), 7u);
}

TEST(Auction, ANewAuctionForgetsTheLastDealsOpenerResponderAndDeclarer) {
    BidTable t;
    t.Deal({"", "", "", ""}, North);
    AllUser(t);
    for (int call : {5, 2, 2, 2})
        ASSERT_TRUE(t.Make(call));
    ASSERT_EQ(t.deal.OpenerSeat, North);
    ASSERT_EQ(t.deal.DeclarerSeat, North);
    t.b.SetDeal(East, 0);
    t.b.StartBidding();
    EXPECT_EQ(t.deal.OpenerSeat, NoSeat);
    EXPECT_EQ(t.deal.ResponderSeat, NoSeat);
    EXPECT_EQ(t.deal.DeclarerSeat, NoSeat);
    // East's partner (West) is not taken for the opener before anyone opens.
    EXPECT_NE(t.deal.PartnerSeat, t.deal.OpenerSeat);
}

// An auction list that notes, when it is refreshed after a call has been
// recorded, the alert number the logic of the recording saw.
class AlertWatcher : public ListRecorder {
public:
    explicit AlertWatcher(const DealState& deal) : gs_(deal) {}
    void Refresh() override { alertSeen = gs_.CallAlert; }
    int alertSeen = -1;

private:
    const DealState& gs_;
};

TEST(Auction, AHiddenAlertKeepsItsNumberForTheLogicAndShowsNoNote) {
    for (bool hidden : {false, true}) {
        BidTable t;
        AlertWatcher list(t.deal);
        t.game.AuctionListBox = &list;
        t.Set("GENS", "PRECIS");
        if (hidden) t.game.Options.ShowAlertsFor &= ~deal::SeatBit(North);
        t.Deal({"AKQ2.AK2.KQ2.432", "", "", ""}, North);
        t.b.Tracing = true;
        t.b.ChooseBid();
        ASSERT_EQ(t.deal.CallToMake, 3); // the strong club
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[North].LastMeaning, 122);
        // The agreed-suit bookkeeping after the call saw the alert, shown or not.
        EXPECT_EQ(list.alertSeen, 21);
        EXPECT_EQ(t.deal.AuctionNotes[0], hidden ? "." : "(1) Alert 21");
        EXPECT_EQ(t.deal.AlertCounter, hidden ? 0 : 1);
    }
    // In the closed room every alert is noted.
    BidTable t;
    t.Set("GENS", "PRECIS");
    t.game.Options.ShowAlertsFor = 0;
    t.game.OpenRoom = false;
    t.Deal({"AKQ2.AK2.KQ2.432", "", "", ""}, North);
    t.b.ChooseBid();
    ASSERT_TRUE(t.b.MakeCall());
    EXPECT_EQ(t.deal.AuctionNotes[0], "(1) Alert 21");
}

TEST(Auction, ARaiseWithTheSupportAlertAgreesPartnersLastSuit) {
    // The agreed suit of a raise follows its alert: 61 (support double)
    // agrees partner's last suit, 90 leaves the record as it is.
    for (int alert : {61, 90}) {
        BidTable t;
        t.Deal({"", "", "", ""}, North);
        Bidder& b = t.b;
        b.PartnerLastStrain = 2;
        b.PartnerLastCall = 5;
        t.deal.CallMeaning = 69;
        t.deal.CallAlert = alert;
        t.deal.CallToMake = 1;
        b.BestShown = TShownRanges{};
        b.TrackAgreedSuit();
        EXPECT_EQ(b.BestShown.AgreedStrain, alert == 61 ? 2 : NoSuit) << alert;
    }
}

TEST(Auction, AShortSuitCountsAPointOppositePartnersNotrump) {
    // Partner's 1NT and a 5-4 hand with a singleton: at least one extra point.
    BidTable t;
    t.Deal({"", "", "Q5432.K432.432.2", ""});
    for (auto& h : t.deal.Hands)
        h.HumanControlled = true;
    t.b.SetupBidContext();
    ASSERT_TRUE(t.Make(7)); // North 1NT
    ASSERT_TRUE(t.Make(2));
    ASSERT_EQ(t.deal.CurrentSeat, South);
    EXPECT_GE(t.deal.Hands[South].ExtraPoints, 1);
    EXPECT_EQ(t.b.SavedExtraPoints, t.deal.Hands[South].ExtraPoints);
}

TEST(Auction, AUsersOverbidRaisesTheHandsExtraPoints) {
    BidTable t;
    t.Deal({"Q432.K32.Q32.432", "", "", ""}, North);
    t.deal.Hands[North].HumanControlled = true;
    t.b.SetupBidContext();
    const int hcp = t.deal.Hands[North].HCP;
    ASSERT_EQ(hcp, 7);
    ASSERT_TRUE(t.Make(7)); // 1NT, 15-17
    EXPECT_EQ(t.deal.Hands[North].Shown.MinPoints, 15);
    EXPECT_EQ(t.deal.Hands[North].ExtraPoints, 15 - hcp);
}

TEST(Auction, AReplayedCallIsRecordedAsTheOriginalWhoeverCallsIt) {
    // A computer seat replaying 1NT on a 7-count (as the user made it
    // before the take-back) records the 1NT ranges, not the last record kept.
    BidTable t;
    t.Deal({"Q432.K32.Q32.432", "", "", ""}, North);
    ASSERT_FALSE(t.deal.Hands[North].HumanControlled);
    ASSERT_TRUE(t.b.ReplayAuction({7}));
    EXPECT_EQ(t.deal.Hands[North].LastMeaning, 41);
    EXPECT_EQ(t.deal.Hands[North].Shown.MinPoints, 15);
    EXPECT_EQ(t.deal.Hands[North].Shown.MaxPoints, 17);

    // A whole computer auction replayed gives the same records.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        BidTable a;
        a.DealHoldings(BidTable::RandomHoldings(seed), static_cast<int>(seed % 4),
                       static_cast<int>(seed % 4));
        const std::vector<int> calls = a.BidToEnd();
        std::vector<TShownRanges> shown;
        for (const auto& h : a.deal.Hands)
            shown.push_back(h.Shown);
        const auto notes = a.deal.AuctionNotes;
        ASSERT_TRUE(a.b.ReplayAuction(calls));
        EXPECT_EQ(a.deal.AuctionNotes, notes) << seed;
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(a.deal.Hands[s].Shown, shown[static_cast<std::size_t>(s)]) << seed;
    }
}

TEST(Auction, ASingleEvaluationReadsThisSeatsPass) {
    // North passes a 1-count (showing 0-12); East, a 21-count, tests 1NT
    // alone: the pass values read are East's own (too strong a pass).
    BidTable t;
    t.Deal({"5432.543.654.J54", "AKQ6.AK2.K32.Q32", "", ""}, North);
    t.b.ChooseBid();
    ASSERT_EQ(t.deal.CallToMake, 2);
    ASSERT_TRUE(t.b.MakeCall());
    ASSERT_FALSE(t.b.PassIsBad);
    ASSERT_EQ(t.b.PassShownPoints, 0);
    ASSERT_EQ(t.deal.CurrentSeat, East);
    t.b.Choosing = false;
    t.b.EvaluateCandidateBid(7);
    EXPECT_TRUE(t.b.PassIsBad);
    EXPECT_EQ(t.b.PassShownPoints, 12);
    EXPECT_EQ(t.deal.CandidateCall, 7);
    EXPECT_EQ(t.deal.CallMeaning, 41);
}

TEST(Auction, WestDealingOpensWithAnEmptyRowAndNotesStandBelow) {
    for (int dealer : {West, North, South}) {
        BidTable t;
        ListRecorder list;
        t.game.AuctionListBox = &list;
        t.Set("GENS", "PRECIS");
        // The dealer holds a strong club (alerted).
        std::array<std::string, 4> hands{"", "", "", ""};
        hands[static_cast<std::size_t>(dealer)] = "AKQ2.AK2.KQ2.432";
        t.Deal(hands, dealer);
        AllUser(t);
        ASSERT_TRUE(t.Make(3));
        ASSERT_TRUE(t.Make(2));
        ASSERT_TRUE(t.Make(2));
        const std::string dash = "\x97\x97";
        if (dealer == West) {
            // The first row starts empty; West's call opens a new row.
            EXPECT_EQ(list.lines[0], "\t0011~C(1)\t058Pass\t116Pass");
        } else if (dealer == North) {
            EXPECT_EQ(list.lines[0].rfind("\t001" + dash + "\t0581~C(1)", 0), 0u) << list.lines[0];
        } else {
            EXPECT_EQ(list.lines[0].rfind(
                          "\t001" + dash + "\t058" + dash + "\t116" + dash + "\t1741~C(1)", 0),
                      0u)
                << list.lines[0];
        }
        EXPECT_EQ(list.lines.back(), "(1) Alert 21");
    }
}

// ---------------------------------------------------------------------------
// Sweeps over seeded boards

struct BoardResult {
    std::vector<int> calls;
    std::vector<int> meanings;
    std::vector<std::string> notes;
};

BoardResult BidBoard(BidTable& t, unsigned seed, bool rotated = false) {
    auto holdings = BidTable::RandomHoldings(seed);
    int dealer = static_cast<int>(seed % 4);
    int vul = static_cast<int>((seed / 4) % 4);
    if (rotated) {
        std::array<std::array<Holding, 4>, 4> r{};
        for (int s = 0; s < 4; ++s)
            r[static_cast<std::size_t>((s + 2) & 3)] = holdings[static_cast<std::size_t>(s)];
        holdings = r;
        dealer = (dealer + 2) & 3; // the sides, and so the vulnerability, stay
    }
    t.DealHoldings(holdings, dealer, vul);
    BoardResult out;
    for (auto& h : t.deal.Hands)
        h.HumanControlled = false;
    while (!t.b.AuctionOver()) {
        EXPECT_LE(t.deal.CallCount, 320) << "board " << seed;
        if (t.deal.CallCount > 320) break;
        t.b.ChooseBid();
        const int call = t.deal.CallToMake;
        EXPECT_TRUE(t.b.IsLegalCall(call)) << "board " << seed << " call " << call;
        const Seat seat = t.deal.CurrentSeat;
        if (!t.b.MakeCall()) break;
        out.calls.push_back(call);
        out.meanings.push_back(t.deal.Hands[seat].LastMeaning);
    }
    out.notes = t.deal.AuctionNotes;
    return out;
}

void SweepCard(const std::vector<std::pair<std::string, std::string>>& card, unsigned boards) {
    BidTable t;
    t.Card(NorthSouth, card);
    t.Card(EastWest, card);
    std::map<unsigned, BoardResult> first;
    for (unsigned seed = 1; seed <= boards; ++seed) {
        BoardResult r;
        ASSERT_NO_THROW(r = BidBoard(t, seed)) << "board " << seed;
        for (int m : r.meanings)
            EXPECT_NE(m, 28) << "board " << seed;
        for (const auto& n : r.notes)
            EXPECT_EQ(n.find("???"), std::string::npos) << "board " << seed;
        first[seed] = r;
    }
    // The same boards again, after the others, and turned two seats round.
    for (unsigned seed = boards; seed >= 1; seed -= 7) {
        EXPECT_EQ(BidBoard(t, seed).calls, first[seed].calls) << "board " << seed;
        EXPECT_EQ(BidBoard(t, seed, true).calls, first[seed].calls)
            << "board " << seed << " rotated";
        if (seed <= 7) break;
    }
}

TEST(Sweep, SeededBoardsBidLegallyToTheEndTheSameEveryTime) {
    SweepCard(StandardCard(), 300);
}

TEST(Sweep, SeededBoardsUnderPrecision) {
    auto card = StandardCard();
    card.insert(card.begin(), {"GENS", "PRECIS"});
    SweepCard(card, 200);
}

} // namespace

namespace {

using namespace bidtest;

TEST(Auction, AHintOnACopyLeavesTheLiveAuctionAsItWas) {
    BidTable t;
    t.Deal({"AKJ32.K32.Q32.32", "", "", ""}, North);
    t.deal.Hands[North].HumanControlled = true;
    t.b.SetupBidContext();
    const auto hands = t.deal.Hands;
    const auto callToMake = t.deal.CallToMake;
    const TShownRanges best = t.b.BestShown;

    GameState copy = t.game;
    Bidder hint(t.b, copy);
    hint.ChooseBid();
    EXPECT_EQ(copy.CallToMake, 6); // 1S
    ASSERT_TRUE(hint.MakeCall());
    EXPECT_EQ(copy.CallCount, 1);

    EXPECT_EQ(t.deal.CallCount, 0);
    EXPECT_TRUE(t.deal.Auction.empty());
    EXPECT_EQ(t.deal.CallToMake, callToMake);
    EXPECT_EQ(t.b.BestShown, best);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(t.deal.Hands[s].Shown, hands[s].Shown);
        EXPECT_EQ(t.deal.Hands[s].ExtraPoints, hands[s].ExtraPoints);
        EXPECT_EQ(t.deal.Hands[s].MeaningsShown, hands[s].MeaningsShown);
    }
}

TEST(Auction, ACopyOfTheBidderRecordsAtNoTable) {
    // The live table lists the calls and shows no seat's alerts; a copy made
    // for a hint reaches neither: its strong club leaves the live list as it
    // was, and at no table the alert is noted.
    BidTable t;
    ListRecorder list;
    t.game.AuctionListBox = &list;
    t.game.Options.ShowAlertsFor = 0;
    t.Set("GENS", "PRECIS");
    t.Deal({"AKQ2.AK2.KQ2.432", "", "", ""}, North);
    const std::vector<std::string> lines = list.lines;

    DealState copy = t.deal;
    Bidder hint(t.b, copy);
    hint.ChooseBid();
    ASSERT_EQ(copy.CallToMake, 3);
    ASSERT_TRUE(hint.MakeCall());
    EXPECT_EQ(list.lines, lines);
    EXPECT_EQ(copy.AuctionNotes[0], "(1) Alert 21");
}

} // namespace
