// A match through the table: two players take turns over the same boards,
// the machine is handed over at the match's last board, and the match score
// pad's totals are the sums of the hand file's IMP records.
#include "TableFixture.h"
#include "deal/PlayerStats.h"
#include "scoring/Match.h"
#include "scoring/ScoreBook.h"

#include <algorithm>

namespace tw::test {
namespace {

constexpr int Notrump = 4;

struct MatchTable : TableFixture {
    void SetUp() override {
        WriteStats("Tester", 3);
        WriteStats("Rival", 5);
        ASSERT_TRUE(table->StartUp());
    }
    void WriteStats(const std::string& player, int boards) {
        deal::StatCountTable counts{};
        deal::StatImpTable imps{};
        counts[1][0] = boards;
        std::string error;
        ASSERT_TRUE(folder.Write(deal::StatsFileName(player), deal::WriteStatsRecord(counts, imps),
                                 &error));
    }
    int StoredBoards(const std::string& player) {
        deal::StatCountTable counts{};
        deal::StatImpTable imps{};
        deal::ReadStatsRecord(ReadBytes(folder, deal::StatsFileName(player)), counts, imps);
        int boards = 0;
        for (const auto& row : counts)
            boards += row[0] + row[1];
        return boards;
    }
    // Two deals in the file, then a 4-board match: boards 3 to 6.
    void StartFourBoardMatch() {
        table->NextBoard();
        table->NextBoard();
        prompts.ExpectDialog(table::NewMatchDialog, [this] {
            scoring::StartMatch(state, *handFile, 4);
            return true;
        });
        ASSERT_TRUE(table->GamePanelClick(6));
        ASSERT_EQ(state.Options.MatchFirstBoard, 3);
        ASSERT_EQ(state.Options.MatchLastBoard, 6);
        ASSERT_EQ(handFile->DealNumber, 3);
    }
    // South bids `level` notrump, the computer passes throughout, the user
    // plays it out; the match score pad is filled as the window fills it.
    void PlayBoard(int level) {
        ASSERT_EQ(state.GamePhase, PhaseBidding);
        ASSERT_TRUE(table->ProcessBid("N" + std::to_string(level)));
        ASSERT_EQ(state.LastContract, Bid(level, Notrump));
        table->StartPlay();
        PlayUserCards();
        ASSERT_EQ(state.GamePhase, PhaseHandOver);
        ASSERT_EQ(view.LinesStartingWith("match score pad").size(), 1u)
            << "board " << handFile->DealNumber;
        EXPECT_FALSE(table->ClosedRoomPlayed());
        pad.FormActivate();
        view.Clear();
    }
    scoring::MatchScorePad pad{state, *handFile};

    // The match pad, showing the player who has just finished, is closed
    // before the next board is dealt.
    void ExpectMatchPadClosedBeforeTheBoard() {
        const auto& lines = view.Lines();
        const auto closed = std::find(lines.begin(), lines.end(), "hide match score pad");
        const auto board = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("board ");
        });
        EXPECT_NE(closed, lines.end());
        EXPECT_LT(closed - lines.begin(), board - lines.begin());
    }
    // The match score pad and the score book as the match player dialog's
    // buttons open them: no table, and no hand, of any board of the match.
    void ExpectNoBoardOfTheMatchShown() {
        scoring::MatchScorePad shown{state, *handFile};
        shown.FormActivate();
        for (const auto& row : shown.Grid())
            for (std::size_t c = 1; c < row.size(); ++c)
                EXPECT_EQ(row[c], "") << row[0] << " column " << c;
        scoring::ScoreBook book{state, *handFile, prompts};
        book.FormActivate();
        ASSERT_EQ(book.Page, scoring::TableResultsPage);
        EXPECT_EQ(book.LabHand, "6");
        for (Seat seat = North; seat <= West; ++seat) {
            const scoring::HandPlace place = scoring::HandPlaceOf(seat, book.BookHeaderRows);
            for (const scoring::RoomItem& item : book.Picture)
                EXPECT_FALSE(item.X == place.X && item.Y >= place.NameY &&
                             item.Y <= place.NameY + 4 * place.RowHeight)
                    << SeatNames[seat] << ": " << item.Text;
        }
        for (const scoring::BookLine& line : book.ScoreBox.Lines)
            EXPECT_LT(line.Body().size(), 50u) << "a table listed: " << line.Body();
        book.TabsClick(scoring::PlayerResultsPage);
        EXPECT_TRUE(book.BoardBox.Lines.empty());
        book.TabsClick(scoring::TotalScoresPage);
        EXPECT_TRUE(book.TotalBox.Lines.empty());
        book.FormClose();
    }
    void ExpectNothingOfTheLastPlayerInView() {
        EXPECT_FALSE(view.Screen().MatchScorePad);
        EXPECT_FALSE(view.Screen().ContractPanel) << "the last player's contract and tricks";
        EXPECT_FALSE(state.ShowAllHands);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_FALSE(state.Hands[seat].FaceUp) << "seat " << seat;
            EXPECT_FALSE(view.Screen().HandFaceUp[seat]) << "seat " << seat;
        }
    }
};

TEST_F(MatchTable, TwoPlayersPlayTheSameBoardsAndTheMachineIsHandedOver) {
    StartFourBoardMatch();
    EXPECT_EQ(view.LinesStartingWith("played before: Playing Match").size(), 1u);
    for (int board = 3; board <= 6; ++board) {
        ASSERT_EQ(handFile->DealNumber, board);
        PlayBoard(1);
        if (board < 6) table->NextBoard();
    }
    // Next Hand after the last board: the next player starts at board 3,
    // told so with nothing of the first player's in view: the match pad
    // with his results, the contract panel with his contract and tricks and
    // the four hands of his last board are put away before the message, and
    // stay so once the window has shown the new player's name.
    ASSERT_TRUE(view.Screen().ContractInView());
    prompts
        .ExpectMessage("You've finished playing all hands in this match. You should let the next "
                       "player have the computer.",
                       [this] {
                           ExpectNothingOfTheLastPlayerInView();
                           EXPECT_EQ(view.Lines().back(), "redraw all");
                       })
        .ExpectDialog(table::MatchPlayerDialog, [this] {
            // The dialog's Match Results and Score Book show nothing of the
            // match, before the next player is chosen and after.
            ExpectNoBoardOfTheMatchShown();
            const bool chosen =
                scoring::MatchPlayerOK(state, *handFile, folder, prompts, "Rival", "");
            table->ShowTeamsAgain();
            ExpectNothingOfTheLastPlayerInView();
            ExpectNoBoardOfTheMatchShown();
            return chosen;
        });
    table->NextBoard();
    ExpectMatchPadClosedBeforeTheBoard();
    EXPECT_FALSE(state.ShowAllHands);
    EXPECT_EQ(state.Options.PlayerName, "Rival");
    for (int board = 3; board <= 6; ++board) {
        ASSERT_EQ(handFile->DealNumber, board);
        PlayBoard(3);
        if (board < 6) table->NextBoard();
    }
    // Each board has the two players' tables, first player first.
    for (int board = 3; board <= 6; ++board) {
        ASSERT_TRUE(handFile->ReadDeal(board));
        ASSERT_EQ(handFile->TableCount(), 2) << board;
        handFile->ReadTable(1);
        EXPECT_EQ(handFile->Players[South], "Tester");
        handFile->ReadTable(2);
        EXPECT_EQ(handFile->Players[South], "Rival");
    }
    // The pad's totals are the sums of the IMP records of each column.
    double first = 0, second = 0;
    for (int board = 3; board <= 6; ++board) {
        ASSERT_TRUE(handFile->ReadDeal(board));
        first += handFile->ReadIMPSfor(1);
        second += handFile->ReadIMPSfor(2);
    }
    const auto& totals = pad.Grid().back();
    EXPECT_EQ(totals[0], "Totals");
    EXPECT_DOUBLE_EQ(std::stod(totals[5]), first);
    EXPECT_DOUBLE_EQ(std::stod(totals[10]), second);
    EXPECT_DOUBLE_EQ(first, -second);
    EXPECT_EQ(pad.MatchTeamLabel1, "Tester");
    EXPECT_EQ(pad.MatchTeamLabel2, "Rival");

    // A player who has played the match is refused; cancelling the dialog
    // shows the Dealer Options panel with the last board dealt again.
    ASSERT_TRUE(handFile->ReadDeal(6));
    prompts.ExpectMessage("You've finished playing all hands")
        .ExpectDialog(table::MatchPlayerDialog,
                      [this] {
                          return scoring::MatchPlayerOK(state, *handFile, folder, prompts, "Tester",
                                                        "");
                      })
        .ExpectMessage("This player has already played all the hands in this match.");
    view.Clear();
    table->NextBoard();
    ExpectMatchPadClosedBeforeTheBoard();
    EXPECT_EQ(state.Options.PlayerName, "Rival");
    EXPECT_EQ(handFile->DealNumber, 6);
    EXPECT_TRUE(table->DealerOptionsShowing());
    EXPECT_EQ(view.Lines().back(), "dealer options");

    // No statistics of one player reached the other's file.
    table->ShutDown();
    EXPECT_EQ(StoredBoards("Tester"), 3);
    EXPECT_EQ(StoredBoards("Rival"), 5);
}

// The match pad is never over the Dealer Options panel, whose buttons it
// would hide. A board played out with the panel up opens no pad, nor does
// the Score Pad button while the panel is up; once the panel is left, the
// button opens it. The pad left open after a match's last board is closed
// as the panel comes up; Match Results (F8) opens it again once the panel
// is left. A new match starts without it, so that it stands over none of
// the new match's boards.
TEST_F(MatchTable, ThePadOfAMatchIsNeverOverTheDealerOptionsPanel) {
    StartFourBoardMatch();
    ASSERT_TRUE(table->ProcessBid("N1"));
    table->StartPlay();
    table->DealingOptionsClick();
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    ASSERT_TRUE(view.Screen().DealerOptions);
    EXPECT_FALSE(view.Screen().MatchScorePad) << "over the Dealer Options panel";
    table->EOSClick(table::EndOfHandButton::ScorePad);
    EXPECT_FALSE(view.Screen().MatchScorePad) << "over the Dealer Options panel";
    EXPECT_TRUE(view.Screen().EndOfHandButtons.ScorePadEnabled);
    ASSERT_TRUE(table->BitBtn1Click());
    table->EOSClick(table::EndOfHandButton::ScorePad);
    EXPECT_TRUE(view.Screen().MatchScorePad);
    pad.FormActivate();
    view.Clear();
    for (int board = 4; board <= 6; ++board) {
        table->NextBoard();
        PlayBoard(1);
    }
    view.ShowMatchScorePad(); // left open, or opened again by F8
    table->DealingOptionsClick();
    EXPECT_TRUE(view.Screen().DealerOptions);
    EXPECT_FALSE(view.Screen().MatchScorePad) << "over the Dealer Options panel";
    ASSERT_TRUE(table->BitBtn1Click());
    ASSERT_TRUE(view.Screen().EndOfHand);
    view.ShowMatchScorePad();
    table->DealingOptionsClick();
    EXPECT_FALSE(view.Screen().MatchScorePad);
    view.Clear();
    prompts.ExpectDialog(table::NewMatchDialog, [this] {
        scoring::StartMatch(state, *handFile, 4);
        return true;
    });
    ASSERT_TRUE(table->GamePanelClick(6));
    ASSERT_EQ(state.Options.MatchFirstBoard, 7);
    EXPECT_EQ(handFile->DealNumber, 7);
    EXPECT_FALSE(view.Screen().MatchScorePad);
    ExpectMatchPadClosedBeforeTheBoard();
}

TEST_F(MatchTable, ThePlayerBoxTakesTheSamePlayerAgainAndRefusesAnEmptyName) {
    state.StatCounts[1][0] = 4; // a board since the file was read
    view.Clear();
    table->MyVornPlayersChange("Tester", "");
    EXPECT_EQ(StoredBoards("Tester"), 4); // saved, and read back
    EXPECT_EQ(state.StatCounts[1][0], 4);
    EXPECT_EQ(view.LinesStartingWith("teams ").size(), 1u);
    prompts.ExpectMessage("Please choose a player name from the drop-down list");
    table->MyVornPlayersChange("", "");
    EXPECT_EQ(state.Options.PlayerName, "Tester");
}

} // namespace
} // namespace tw::test
