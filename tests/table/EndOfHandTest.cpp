// The end of the hand: the score, the table record, the second room with
// the cards exchanged, the score pad and the statistics.
#include "TableFixture.h"
#include "deal/LogicError.h"
#include "deal/PlayerStats.h"
#include "scoring/BoardResults.h"
#include "scoring/Match.h"
#include "scoring/ScoreContract.h"

#include <algorithm>
#include <stdexcept>

namespace tw::test {
namespace {

constexpr int Hearts = 2, Spades = 3;

struct EndOfHand : TableFixture {
    void SetUp() override { ASSERT_TRUE(table->StartUp()); }

    // Board 1 (North deals, none vulnerable): the computer passes in the open
    // room, South bids `userCall` and the user plays it out.
    void PlayBoardOne(const char* userCall) {
        table->NextBoard();
        ASSERT_TRUE(table->ProcessBid(userCall));
        ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
        table->StartPlay();
        PlayUserCards();
        ASSERT_EQ(state.GamePhase, PhaseHandOver);
    }
    // Every line of the hand file's table t of the current deal.
    std::vector<std::string> TableLines(int t) {
        std::vector<std::string> lines;
        for (int i = handFile->TableStart[t]; i < handFile->TableStart[t + 1]; ++i)
            lines.emplace_back(handFile->Line(i));
        return lines;
    }
    bool HasLine(int t, const std::string& line) {
        for (const auto& l : TableLines(t))
            if (l == line) return true;
        return false;
    }
    std::string Record(int t, const std::string& key) {
        for (const auto& l : TableLines(t))
            if (l.rfind(key, 0) == 0) return l;
        return "";
    }
    int StatBoards() const {
        int boards = 0;
        for (const auto& row : state.StatCounts)
            boards += row[0] + row[1];
        return boards;
    }
};

TEST_F(EndOfHand, OpenRoomAndSecondRoomAreRecordedWithTheCardsExchanged) {
    // Open room: South 4S, the computer passes. Second room: the computer
    // North-South stop in 2H.
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    const auto listsBefore = state.SideConventions;
    const auto namesBefore = state.Options.CardNames;
    PlayBoardOne("S4");

    ASSERT_TRUE(handFile->ReadDeal(1));
    ASSERT_EQ(handFile->TableCount(), 2);
    EXPECT_TRUE(HasLine(1, "Players: N: Tester"));
    EXPECT_TRUE(HasLine(1, "         E: Vorn 3 E"));
    EXPECT_TRUE(HasLine(1, "Bidsys: NS: Std American"));
    EXPECT_TRUE(HasLine(1, "Bidsys: EW: Two Over one"));
    EXPECT_TRUE(HasLine(2, "Players: N: Closed - N"));
    EXPECT_TRUE(HasLine(2, "Bidsys: NS: Two Over one"));
    EXPECT_TRUE(HasLine(2, "Bidsys: EW: Std American"));
    EXPECT_TRUE(HasLine(2, "Contract: 2H by S"));

    handFile->ReadTable(1);
    const int openScore = handFile->ScoreNS;
    handFile->ReadTable(2);
    const int closedScore = handFile->ScoreNS;
    EXPECT_EQ(state.HandScore, closedScore);
    EXPECT_DOUBLE_EQ(handFile->ReadIMPSfor(1), -handFile->ReadIMPSfor(2));
    EXPECT_DOUBLE_EQ(handFile->ReadIMPSfor(1), scoring::ImpsFor(openScore - closedScore));

    // Exactly one board counted, with the open room's IMPs.
    EXPECT_EQ(StatBoards(), 1);
    EXPECT_DOUBLE_EQ(state.StatImps[state.HandCategory][state.StatSide], handFile->ReadIMPSfor(1));
    EXPECT_EQ(engines->Swaps, 2);
    EXPECT_TRUE(state.SideConventions[NorthSouth] == listsBefore[NorthSouth]);
    EXPECT_TRUE(state.SideConventions[EastWest] == listsBefore[EastWest]);
    EXPECT_EQ(state.Options.CardNames, namesBefore);
    EXPECT_TRUE(state.OpenRoom);
    EXPECT_TRUE(table->ClosedRoomPlayed());
    EXPECT_TRUE(view.LastEndOfHand().ClosedBidsEnabled);

    const auto& pad = view.LastScorePad();
    ASSERT_EQ(pad.size(), 9u);
    EXPECT_EQ(pad[0], "\x03 Open Room\x04");
    EXPECT_EQ(pad[2], "\x03 Closed Room\x04");
    EXPECT_EQ(pad[4].substr(0, 22), " Your team's Net Score");
}

TEST_F(EndOfHand, AnImpBoardIsSavedOnceAppendedWithItsDealAndBothRooms) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    const std::size_t before = ReadBytes(folder, "New Hands.zkf").size();
    PlayBoardOne("S4");
    ASSERT_EQ(handFile->TableCount(), 2);
    const std::string saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_EQ(saved, handFile->Text());
    // One save wrote all the board added: the deal, both tables, the results.
    EXPECT_EQ(handFile->LastSaveKind(), deal::TZKF::SaveKind::Appended);
    EXPECT_EQ(handFile->LastSaveBytes(), saved.size() - before);
    EXPECT_NE(saved.find("DEAL: 1\r\n", before), std::string::npos);
}

TEST_F(EndOfHand, TheContractPanelShowsOnlyTheTricksOfTheTableItNames) {
    // Board 1: South 4S in the open room, 2H by South in the second.
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_TRUE(handFile->ReadDeal(1));
    handFile->ReadTable(1);
    const int openNS = handFile->TricksNS;
    handFile->ReadTable(2);
    ASSERT_NE(handFile->TricksNS, openNS) << "the rooms must differ for the test to tell";
    EXPECT_EQ(view.LinesStartingWith("tricks ").back(),
              "tricks " + std::to_string(openNS) + " " + std::to_string(13 - openNS));
    EXPECT_EQ(view.LinesStartingWith("play time: ").back().find("seconds") != std::string::npos,
              true);

    // Board 2: once its auction is over, nothing of board 1 is shown.
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->EOSClick(table::EndOfHandButton::NewHand);
    view.Clear();
    while (state.GamePhase == PhaseBidding)
        ASSERT_TRUE(table->ProcessBid(state.CallCount < 2 ? "S4" : "P"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(view.LinesStartingWith("tricks ").back(), "tricks 0 0");
    EXPECT_EQ(view.LinesStartingWith("play time: ").back(), "play time: ");
}

// The teams shown again (after the convention card window, F11, the match
// player dialog) leave the contract panel in front once the auction is
// over, with the user's own contract and tricks even after the second room;
// during the auction the team panel shows.
TEST_F(EndOfHand, TheTeamsShownAgainLeaveTheContractPanelInFront) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    const std::string fourSpades = "contract " + std::to_string(Bid(4, Spades)) + " doubled 0 by 2";
    // What the teams shown again leave in view: the lines after the teams.
    auto afterTeams = [this] {
        view.Clear();
        table->ShowTeamsAgain();
        const auto& lines = view.Lines();
        const auto teams = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("teams ", 0) == 0;
        });
        EXPECT_NE(teams, lines.end());
        return std::vector<std::string>(teams == lines.end() ? teams : teams + 1, lines.end());
    };
    table->NextBoard();
    EXPECT_EQ(afterTeams(), std::vector<std::string>{}) << "the auction: the teams show";
    ASSERT_TRUE(table->ProcessBid("S4"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(afterTeams(), (std::vector<std::string>{fourSpades, "tricks 0 0", "play time: "}));

    table->StartPlay();
    while (state.CardsPlayed < 4)
        ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    table->ClearPlay();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    const std::string oneTrick = view.LinesStartingWith("tricks ").back();
    EXPECT_EQ(afterTeams(), (std::vector<std::string>{fourSpades, oneTrick, "play time: "}));

    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    ASSERT_TRUE(table->ClosedRoomPlayed());
    const std::string openTricks = view.LinesStartingWith("tricks ").back();
    const std::string playTime = view.LinesStartingWith("play time: ").back();
    EXPECT_EQ(afterTeams(), (std::vector<std::string>{fourSpades, openTricks, playTime}));
    // Cancel on the Dealer Options panel brings the panel back as well.
    table->DealingOptionsClick();
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_EQ(view.LinesStartingWith("contract "), std::vector<std::string>{fourSpades});
    EXPECT_EQ(view.LinesStartingWith("tricks ").back(), openTricks);
}

TEST_F(EndOfHand, APassedOutBoardShowsNoTricksOfTheBoardBefore) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    table->EOSClick(table::EndOfHandButton::NewHand);
    prompts.ExpectMessage("Click \"Closed Rm\"");
    while (state.GamePhase == PhaseBidding)
        ASSERT_TRUE(table->ProcessBid("P"));
    EXPECT_EQ(view.LinesStartingWith("tricks ").back(), "tricks 0 0");
    table->StartPlay();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(view.LinesStartingWith("tricks ").back(), "tricks 0 0");
    EXPECT_EQ(view.LinesStartingWith("play time: ").back(), "play time: ");
}

// The auction list shows the screen colour the preferences give it while a
// board is bid, after Replay Hand and on the next board; only the review of
// the second room's auction marks that room in grey.
TEST_F(EndOfHand, TheAuctionListKeepsThePreferencesColour) {
    state.Options.ScreenColours[2] = 0x02123456; // the high byte is no colour
    const std::string own = "auction review " + std::to_string(0x123456);
    const auto last = [&] { return view.LinesStartingWith("auction review ").back(); };
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    table->NextBoard();
    EXPECT_EQ(last(), own) << "bidding board 1";
    ASSERT_TRUE(table->ProcessBid("S4"));
    EXPECT_EQ(last(), own);
    table->StartPlay();
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    table->EOSClick(table::EndOfHandButton::ClosedBids);
    EXPECT_EQ(last(), "auction review 8421504");
    table->EOSClick(table::EndOfHandButton::OpenBids);
    EXPECT_EQ(last(), own);
    table->EOSReplayClick();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    EXPECT_EQ(last(), own) << "after Replay Hand";
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    view.Clear();
    table->EOSClick(table::EndOfHandButton::NewHand);
    EXPECT_EQ(handFile->DealNumber, 2);
    EXPECT_EQ(last(), own) << "bidding board 2";
}

TEST_F(EndOfHand, ReplayHandShowsTheContractAgain) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    view.Clear();
    table->EOSReplayClick();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    const auto& lines = view.Lines();
    const auto hidden = std::find(lines.rbegin(), lines.rend(), "hide contract");
    const auto shown = std::find(lines.rbegin(), lines.rend(),
                                 "contract " + std::to_string(Bid(4, Spades)) + " doubled 0 by 2");
    ASSERT_NE(shown, lines.rend());
    EXPECT_LT(shown, hidden) << "the contract is shown after it was last hidden";
}

TEST_F(EndOfHand, ThePanelShowsEitherRoomsAuctionAndTheScorePadAgain) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    EXPECT_FALSE(view.LastEndOfHand().ScorePadEnabled);
    const auto pad = view.LastScorePad();

    table->EOSClick(table::EndOfHandButton::ClosedBids);
    EXPECT_EQ(state.Auction, state.ClosedRoomAuction);
    EXPECT_EQ(state.CallCount, 5);
    EXPECT_EQ(view.LinesStartingWith("auction review ").back(), "auction review 8421504");
    EXPECT_FALSE(view.LastEndOfHand().ClosedBidsEnabled);
    EXPECT_TRUE(view.LastEndOfHand().ScorePadEnabled);

    table->EOSClick(table::EndOfHandButton::OpenBids);
    EXPECT_EQ(state.Auction, state.OpenRoomAuction);
    EXPECT_EQ(view.LinesStartingWith("auction review ").back(),
              "auction review " + std::to_string(state.Options.ScreenColours[2]))
        << "the list's own screen colour";
    EXPECT_FALSE(view.LastEndOfHand().OpenBidsEnabled);
    EXPECT_TRUE(view.LastEndOfHand().ClosedBidsEnabled);
    EXPECT_EQ(engines->AuctionListsShown, 2);

    view.Clear();
    table->EOSClick(table::EndOfHandButton::ScorePad);
    EXPECT_EQ(view.LastScorePad(), pad);
    EXPECT_FALSE(view.LastEndOfHand().ScorePadEnabled);

    table->EOSClick(table::EndOfHandButton::NewHand);
    EXPECT_EQ(handFile->DealNumber, 2);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
}

TEST_F(EndOfHand, TheTablesRecordHoldsItsOwnAuctionTricksAndCards) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("S4"));
    // Remarks of another table, read while the auction was on (the score book).
    handFile->Remarks = {"Rem: (1) from another table"};
    table->StartPlay();
    PlayUserCards();

    ASSERT_TRUE(handFile->ReadDeal(1));
    for (const auto& line : TableLines(1))
        EXPECT_EQ(line.find("another table"), std::string::npos);
    EXPECT_EQ(Record(1, "Bids:"), "Bids: P      P      4S     P      ");
    EXPECT_TRUE(HasLine(1, "Contract: 4S by S"));
    handFile->ReadTable(1);
    EXPECT_EQ(handFile->ScoreNS, scoring::Scorer().ScoreContract(Bid(4, Spades), 0, South, false,
                                                                 handFile->TricksNS, nullptr, {}));
    // The play grid: each trick from declarer's left-hand opponent to declarer,
    // the winner marked.
    ASSERT_EQ(handFile->PlayTokens.size(), 52u);
    int marked = 0;
    for (const auto& token : handFile->PlayTokens)
        marked += token.find_first_of("+-") != std::string::npos;
    EXPECT_EQ(marked, 13);
    EXPECT_EQ(handFile->PlayTokens[0].substr(0, 2), CardText(state.Plays[0].Card)); // West's lead
}

TEST_F(EndOfHand, PassedOutWithImpsIsRecordedWithNoTricksAndTheSecondRoomIsPlayed) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    state.DeclarerTricks = 9; // left from an earlier deal
    table->NextBoard();
    prompts.ExpectMessage("Click \"Closed Rm\"");
    ASSERT_TRUE(table->ProcessBid("P"));
    EXPECT_EQ(view.LastEndOfBidding().PlayCaption, "&Closed Rm");
    table->StartPlay();

    ASSERT_TRUE(handFile->ReadDeal(1));
    ASSERT_EQ(handFile->TableCount(), 2);
    EXPECT_TRUE(HasLine(1, "Contract: P by N"));
    EXPECT_TRUE(HasLine(1, "Tricks: NS 0   EW 0"));
    EXPECT_TRUE(HasLine(1, "Score: NS 0"));
    EXPECT_EQ(Record(1, "Play:"), "");
    EXPECT_TRUE(HasLine(2, "Players: N: Closed - N"));
    EXPECT_EQ(state.HandScore, 0);
    // A passed-out open room has no kind of hand to be counted under.
    EXPECT_EQ(StatBoards(), 0);
}

// A statistics file cut short by another program between two runs is
// reported once; the board's save keeps it under a new name and writes a
// fresh one, which the next start reads without a word.
TEST_F(EndOfHand, ADamagedStatisticsFileIsReportedOnceAndKeptUnderANewName) {
    table->ShutDown();
    deal::StatCountTable counts{};
    counts[2][0] = 7;
    std::string error;
    ASSERT_TRUE(
        folder.Write("Tester.sta", deal::WriteStatsRecord(counts, deal::StatImpTable{}), &error));
    std::filesystem::resize_file(temp / "Tester.sta", 13);
    const std::string damaged = ReadBytes(folder, "Tester.sta");

    Reopen();
    prompts.ExpectMessage("The statistics file Tester.sta is damaged: it holds 13 bytes of the "
                          "240 a statistics file holds. This run's statistics start from zero, "
                          "and the damaged file is kept as Tester.sta.damaged when they are "
                          "saved.");
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(StatBoards(), 0);
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_EQ(StatBoards(), 1);
    EXPECT_EQ(ReadBytes(folder, "Tester.sta.damaged"), damaged);
    EXPECT_EQ(ReadBytes(folder, "Tester.sta"),
              deal::WriteStatsRecord(state.StatCounts, state.StatImps));
    table->ShutDown();
    EXPECT_FALSE(folder.Holds("Tester.sta.damaged2"));
    EXPECT_EQ(ReadBytes(folder, "Tester.sta.damaged"), damaged);

    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(StatBoards(), 1);
}

TEST_F(EndOfHand, PassedOutWithRubberScoringIsNeitherScoredNorRecorded) {
    state.Options.ScoringMethod = 2;
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("P"));
    EXPECT_FALSE(view.LastEndOfBidding().PlayEnabled);
    EXPECT_EQ(view.LastEndOfBidding().Focus, "Ne&w Hand");
    ASSERT_TRUE(handFile->ReadDeal(1));
    EXPECT_EQ(handFile->TableCount(), 0);
    EXPECT_EQ(state.Options.Rubber[NorthSouth], deal::RubberRow{});
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 2);
}

TEST_F(EndOfHand, RubberScoringShowsTheRubberPadAndPlaysNoSecondRoom) {
    state.Options.ScoringMethod = 2;
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_TRUE(handFile->ReadDeal(1));
    EXPECT_EQ(handFile->TableCount(), 1);
    EXPECT_EQ(engines->Swaps, 0);
    EXPECT_EQ(view.LastScorePad().size(), 10u);
    EXPECT_EQ(view.LastScorePad()[0],
              scoring::ContractResultText(Bid(4, Spades), 0, South, state.DeclarerTricks));
}

// How a board came to have one table, the user's, and no second room.
enum class OneTable { Rubber, Match };

struct ReplayCase {
    const char* Name;
    OneTable First;
    int Scoring; // of the replay: 0 IMPs, 1 matchpoints
};

class BoardWithOneTableReplayed : public EndOfHand,
                                  public ::testing::WithParamInterface<ReplayCase> {};

// The board's only table is the user's own, played with rubber scoring or
// in a match, so without a second room. Played again outside a match with
// IMPs or matchpoints, the replay is not recorded, and since the board still
// has exactly one table the second room is played: its "Closed" table is
// written, the board's IMPs and matchpoints given, the pad shows both rooms
// and IMPs count in the statistics.
TEST_P(BoardWithOneTableReplayed, PlaysTheSecondRoom) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    if (GetParam().First == OneTable::Rubber) {
        state.Options.ScoringMethod = 2;
        PlayBoardOne("S4");
        state.Options.ScoringMethod = static_cast<std::uint8_t>(GetParam().Scoring);
        table->RebidHand();
    } else {
        state.Options.ScoringMethod = static_cast<std::uint8_t>(GetParam().Scoring);
        prompts.ExpectDialog(table::NewMatchDialog, [this] {
            scoring::StartMatch(state, *handFile, 1);
            return true;
        });
        ASSERT_TRUE(table->GamePanelClick(6));
        ASSERT_EQ(handFile->DealNumber, 1);
        ASSERT_TRUE(table->ProcessBid("S4"));
        table->StartPlay();
        PlayUserCards();
        EXPECT_FALSE(table->ClosedRoomPlayed());
        // Random hands leave the match; Prior Hand goes back to its board.
        ASSERT_TRUE(table->GamePanelClick(0));
        table->PriorBoard();
    }
    ASSERT_EQ(handFile->DealNumber, 1);
    ASSERT_EQ(handFile->TableCount(), 1);
    handFile->ReadTable(1);
    const int firstScore = handFile->ScoreNS;
    EXPECT_EQ(view.LinesStartingWith("played before: ").back(), "played before: Played Before");
    const int statBoards = StatBoards();

    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    PlayUserCards();
    EXPECT_TRUE(table->ClosedRoomPlayed());
    EXPECT_EQ(engines->Swaps, 2);
    ASSERT_TRUE(handFile->ReadDeal(1));
    ASSERT_EQ(handFile->TableCount(), 2) << "the user's table and the second room's";
    EXPECT_TRUE(HasLine(1, "Players: N: Tester"));
    EXPECT_TRUE(HasLine(2, "Players: N: Closed - N"));
    EXPECT_TRUE(HasLine(2, "Contract: 2H by S"));
    handFile->ReadTable(2);
    const int closedScore = handFile->ScoreNS;
    EXPECT_DOUBLE_EQ(handFile->ReadIMPSfor(1), scoring::ImpsFor(firstScore - closedScore));
    EXPECT_DOUBLE_EQ(handFile->ReadMPSfor(1), firstScore > closedScore    ? 1
                                              : firstScore == closedScore ? 0.5
                                                                          : 0);
    EXPECT_EQ(ReadBytes(folder, deal::NewHandsFileName), handFile->Text()) << "the board is saved";

    const auto& pad = view.LastScorePad();
    ASSERT_EQ(pad.size(), 9u);
    EXPECT_EQ(pad[2], "\x03 Closed Room\x04");
    EXPECT_TRUE(
        pad[6].starts_with(GetParam().Scoring == 1 ? " MPs won this hand" : " IMPs won this hand"));
    EXPECT_EQ(StatBoards(), statBoards + (GetParam().Scoring == 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(EndOfHand, BoardWithOneTableReplayed,
                         ::testing::Values(ReplayCase{"RubberThenImps", OneTable::Rubber, 0},
                                           ReplayCase{"RubberThenMatchpoints", OneTable::Rubber, 1},
                                           ReplayCase{"MatchThenImpsOutsideIt", OneTable::Match,
                                                      0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A board the user has played that has two tables already is scored and
// shown, not recorded again, and plays no second room.
TEST_F(EndOfHand, ABoardPlayedBeforeWithTwoTablesIsNotRecordedAndPlaysNoSecondRoom) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_EQ(handFile->TableCount(), 2);
    const std::string before = ReadBytes(folder, deal::NewHandsFileName);
    const int statBoards = StatBoards();

    table->RebidHand();
    EXPECT_EQ(view.LinesStartingWith("played before: ").back(), "played before: Played Before");
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    PlayUserCards();
    ASSERT_TRUE(handFile->ReadDeal(1));
    EXPECT_EQ(handFile->TableCount(), 2);
    EXPECT_EQ(engines->Swaps, 2) << "no second room this time";
    EXPECT_FALSE(table->ClosedRoomPlayed());
    EXPECT_EQ(StatBoards(), statBoards);
    EXPECT_EQ(view.LastScorePad().size(), 2u); // the open room only
    EXPECT_EQ(ReadBytes(folder, deal::NewHandsFileName), before) << "the record is kept as it was";
}

TEST_F(EndOfHand, AUserSittingEastWestSeesHisOwnNetScoreAndStatistics) {
    state.Options.HandsYouPlay = deal::SeatBit(East);
    state.Options.HandsYouSee = deal::SeatBit(East);
    // Open room: the computer's North-South bid 4S over the user's passes.
    engines->OpenRoomCalls = {Bid(4, Spades), CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("P")); // East; South and West pass
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    table->StartPlay();
    PlayUserCards();

    ASSERT_TRUE(handFile->ReadDeal(1));
    ASSERT_EQ(handFile->TableCount(), 2);
    handFile->ReadTable(1);
    const int northSouth = handFile->ScoreNS;
    ASSERT_NE(northSouth, 0);
    const double imps = handFile->ReadIMPSfor(1);
    // The user's team sat East-West at the open room: its net and its IMPs
    // are the other way round from North-South's.
    const auto& pad = view.LastScorePad();
    ASSERT_EQ(pad.size(), 9u);
    const std::string net = std::to_string(-northSouth);
    EXPECT_EQ(pad[4].substr(pad[4].size() - net.size()), net);
    EXPECT_EQ(state.StatSide, 0);                          // North-South declared ...
    EXPECT_EQ(state.StatCounts[state.HandCategory][1], 1); // ... so the user defended
    EXPECT_DOUBLE_EQ(state.StatImps[state.HandCategory][1], -imps);
    EXPECT_DOUBLE_EQ(state.RunningTotal, -imps);
}

TEST_F(EndOfHand, CardsAreExchangedBackWhenTheSecondRoomFails) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {Bid(1, Spades), CallPass, CallPass, CallPass};
    engines->BeforeChoosing = [this] {
        if (!state.OpenRoom) throw LogicError("ChooseCard");
    };
    const auto listsBefore = state.SideConventions;
    const auto namesBefore = state.Options.CardNames;
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    EXPECT_THROW(PlayUserCards(), LogicError);
    // The user's own table was saved before the failure left the board.
    const std::string saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_NE(saved.find("\r\nTable: 1\r\nPlayers: N: Tester\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("Table: 2"), std::string::npos);
    EXPECT_EQ(engines->Swaps, 2);
    EXPECT_TRUE(state.SideConventions[NorthSouth] == listsBefore[NorthSouth]);
    EXPECT_TRUE(state.SideConventions[EastWest] == listsBefore[EastWest]);
    EXPECT_EQ(state.Options.CardNames, namesBefore);
    EXPECT_TRUE(state.OpenRoom);

    // Shut-down after the failure saves the user's own card names.
    table->ShutDown();
    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.CardNames, namesBefore);
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

// Board 1 already holds a table of another player without a Contract
// record: its contract is worked out from its calls whenever it is read.
struct OtherTables : TableFixture {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            folder.Write("New Hands.zkf",
                         "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n"
                         "DEAL: 1\r\nDEALER: N\r\nVULN: NONE\r\n"
                         "CARDS: N: S:AKQ2 H:JT9 D:876 C:543\r\n"
                         "       E: S:J98 H:AK2 D:AKQ C:9876\r\n"
                         "       S: S:T76 H:876 D:JT9 C:AKQ2\r\n"
                         "       W: S:543 H:Q543 D:5432 C:JT\r\n"
                         "Table: 1\r\nPlayers: N: Other\r\nBids: 1N P P P\r\n"
                         "Rem: (1) another table's remark\r\nScore: NS 90\r\n",
                         &error));
        ASSERT_TRUE(table->StartUp());
    }
};

TEST_F(OtherTables, ReadingTheBoardsTablesLeavesTheLiveContractAlone) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 1);
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    while (state.GamePhase == PhasePlay) {
        if (state.TrickComplete)
            table->ClearPlay();
        else
            ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    }
    ASSERT_EQ(handFile->TableCount(), 2);
    // The board results read the other table; the user's contract stands.
    EXPECT_EQ(state.LastContract, Bid(4, Spades));
    EXPECT_EQ(state.DeclarerSeat, South);
    const auto& pad = view.LastScorePad();
    ASSERT_EQ(pad.size(), 2u); // two tables already: no second room
    EXPECT_EQ(pad[1].substr(0, 9), "    South");
    ASSERT_TRUE(handFile->ReadDeal(1));
    handFile->ReadTable(2);
    for (const auto& remark : handFile->Remarks)
        EXPECT_EQ(remark.find("another table"), std::string::npos) << remark;
}

// The program killed after a board (kill -9, a crash, a power cut): nothing
// was shut down, yet the next start keeps the player's name, preferences and
// that board's statistics.
TEST_F(EndOfHand, KilledAfterABoardTheNextStartKeepsNameOptionsAndStatistics) {
    state.Options.ThinkingTime = 7;
    state.Options.CardNames[EastWest] = "Std American";
    ASSERT_TRUE(deal::SaveOptions(state.Options, folder, prompts));
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_EQ(StatBoards(), 1);
    const auto counts = state.StatCounts;
    const auto imps = state.StatImps;

    Reopen(); // no ShutDown: the run was killed
    prompts.ExpectMessage(deal::OptionsKeptMessage);
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.PlayerName, "Tester");
    EXPECT_EQ(state.Options.ThinkingTime, 7);
    EXPECT_EQ(state.Options.CardNames[EastWest], "Std American");
    EXPECT_EQ(state.StatCounts, counts);
    EXPECT_EQ(state.StatImps, imps);
    EXPECT_EQ(handFile->DealNumber, 1) << "board 1 is played; the next is board 2";
}

// Killed after a rubber hand: the next start has the hand on the rubber
// score sheet, as the hand file has its table.
TEST_F(EndOfHand, KilledAfterARubberHandTheNextStartKeepsItOnTheRubberSheet) {
    state.Options.ScoringMethod = 2;
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_EQ(handFile->TableCount(), 1);
    const auto sheet = state.Options.Rubber;
    ASSERT_NE(sheet[NorthSouth], deal::RubberRow{});

    Reopen(); // no ShutDown: the run was killed
    prompts.ExpectMessage(deal::OptionsKeptMessage);
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.Rubber[NorthSouth], sheet[NorthSouth]);
    EXPECT_EQ(state.Options.Rubber[EastWest], sheet[EastWest]);
}

// Board 1 played as PlayBoardOne plays it until `cards` are down and the
// trick that completes stays on the table (with 52, the 13th: Clear Table
// not yet pressed).
struct EndedByShutDown : EndOfHand {
    void PlayBoardOneToCard(const char* userCall, int cards) {
        engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
        engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts),
                                    CallPass, CallPass, CallPass};
        table->NextBoard();
        ASSERT_TRUE(table->ProcessBid(userCall));
        table->StartPlay();
        while (state.CardsPlayed < cards) {
            if (state.TrickComplete) {
                table->ClearPlay();
                continue;
            }
            ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
        }
        ASSERT_EQ(state.GamePhase, PhasePlay);
    }
};

struct ShutDownCase {
    const char* Name;
    int Scoring;
    int Tables; // the board's tables after the next start
};

class LastTrickOnTheTableAtShutDown : public EndedByShutDown,
                                      public ::testing::WithParamInterface<ShutDownCase> {};

// Exit, the window closed or a signal with the 13th trick on the table: the
// board is ended and recorded as Clear Table ends it (the second room, the
// statistics, the rubber sheet), showing and asking nothing; the next start
// finds it played.
TEST_P(LastTrickOnTheTableAtShutDown, EndsAndRecordsTheBoardShowingNothing) {
    state.Options.ScoringMethod = static_cast<std::uint8_t>(GetParam().Scoring);
    PlayBoardOneToCard("S4", 52);
    ASSERT_TRUE(state.TrickComplete);
    view.Clear();
    const std::size_t prompted = prompts.Log().size();
    table->ShutDown();
    EXPECT_EQ(view.Lines(), std::vector<std::string>{})
        << "nothing is shown while the program ends";
    EXPECT_EQ(prompts.Log().size(), prompted) << "nothing is asked while the program ends";

    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(handFile->DealNumber, 1) << "board 1 is played; the next is board 2";
    ASSERT_TRUE(handFile->ReadDeal(1));
    ASSERT_EQ(handFile->TableCount(), GetParam().Tables);
    EXPECT_TRUE(HasLine(1, "Players: N: Tester"));
    EXPECT_TRUE(HasLine(1, "Contract: 4S by S"));
    handFile->ReadTable(1);
    EXPECT_EQ(handFile->PlayTokens.size(), 52u);
    if (GetParam().Scoring == 2) {
        EXPECT_NE(state.Options.Rubber[NorthSouth], deal::RubberRow{}) << "the sheet has the hand";
        return;
    }
    EXPECT_TRUE(HasLine(2, "Players: N: Closed - N"));
    handFile->ReadTable(1);
    const int open = handFile->ScoreNS;
    handFile->ReadTable(2);
    const int closed = handFile->ScoreNS;
    if (GetParam().Scoring == 0) {
        EXPECT_DOUBLE_EQ(handFile->ReadIMPSfor(1), scoring::ImpsFor(open - closed));
        EXPECT_EQ(StatBoards(), 1) << "the board is counted in the statistics";
    } else {
        EXPECT_DOUBLE_EQ(handFile->ReadMPSfor(1), open > closed ? 1 : open == closed ? 0.5 : 0);
        EXPECT_EQ(StatBoards(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EndOfHand, LastTrickOnTheTableAtShutDown,
                         ::testing::Values(ShutDownCase{"Imps", 0, 2},
                                           ShutDownCase{"Matchpoints", 1, 2},
                                           ShutDownCase{"Rubber", 2, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A board left before its last card is not recorded: the next start deals
// it again.
TEST_F(EndedByShutDown, ABoardLeftBeforeItsLastCardIsNotRecorded) {
    PlayBoardOneToCard("S4", 40);
    ASSERT_LT(state.CardsPlayed, 52);
    table->ShutDown();
    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(handFile->DealNumber, 0) << "board 1 is dealt again";
    ASSERT_TRUE(handFile->ReadDeal(1));
    EXPECT_EQ(handFile->TableCount(), 0);
    EXPECT_EQ(StatBoards(), 0);
}

// A name typed with blanks or control characters is the name the hand file
// records: after a restart the player's boards are known as played.
TEST_F(EndOfHand, TheNameIsCleanedWhenTypedSoPlayedBoardsAreKnownAfterARestart) {
    table->ShutDown();
    deal::OptionsRec options;
    WriteOptions(folder, options); // no player yet
    Reopen();
    prompts.ExpectPlayerName(" Ann\t");
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.PlayerName, "Ann");
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    engines->ClosedRoomCalls = {CallPass, CallPass, Bid(2, Hearts), CallPass, CallPass, CallPass};
    PlayBoardOne("S4");
    ASSERT_TRUE(handFile->ReadDeal(1));
    EXPECT_TRUE(HasLine(1, "Players: N: Ann"));
    table->ShutDown();

    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(handFile->DealNumber, 1) << "board 1 is Ann's already";
    EXPECT_TRUE(folder.Exists("Ann.sta"));
}

} // namespace
} // namespace tw::test
