#pragma once
// The rules of the custom-hand editor ("Custom Dealer"): the player gives
// each seat exact cards, unspecified small cards ("x", some card from two to
// ten of the suit) and suits declared void; "Deal && Save" completes that
// outline at random and stores the deal as the next board of a custom
// hand file, and the same outline stays on screen for the next board.
// When the editor closes, the table plays the boards stored while it was open.
//
// The outline lives in the four hands of the game state: per suit,
// Cards the exact cards, SmallCards the "x" cards (-1 declared void), and
// DealtCards/DealtSmall the outline saved while a completed deal is
// made. The editor puts the hands (and the layout strain) back as they were
// when it closes, since the table then deals its next board anyway.
#include "deal/Codes.h"
#include "deal/Hands.h"

#include <string>
#include <vector>

namespace tw {
class GameState;
}

namespace tw::deal {

class DealGenerator;
class ProgramFolder;
class TZKF;

inline constexpr const char* CustomHandsFileName = "Custom Hands";

// The hand files a deal may be stored in, by base name: every hand file of
// the folder but "New Hands", "Old Hands" and the tournament files "TF_*"
// (compared in upper case), sorted.
std::vector<std::string> StorableHandFileNames(const ProgramFolder& folder);

// A typed hand-file base name kept inside the program folder: a name that
// would not be a plain file name with ".zkf" is made one.
std::string PlainHandFileBase(std::string typed);

class CustomHands {
public:
    CustomHands(GameState& state, TZKF& handFile, DealGenerator& dealer,
                const ProgramFolder& folder);

    // --- opening and the file ------------------------------------------------
    // Takes note of the table's hands and hand file, opens "Custom Hands",
    // lists the files and sets up the first board: the outline on screen is
    // the table's deal once its board is over, and empty while that board
    // is still being bid or played.
    void FormActivate();
    // Lists the storable files (FileNames, FileIndex the open one); LastDeal
    // := the file's last deal, and the board to store is the one after it.
    void FileUpdate();
    // Saves the open file and opens the chosen one (empty: "Custom Hands");
    // the board to store, its dealer and its vulnerability follow the file.
    void ComboBoxExit(const std::string& chosen);

    // --- the outline ---------------------------------------------------
    // Dealer and vulnerability of the board to store by the board rules, the
    // saved outline on screen again and "Deal to" North.
    void NewCustomHand();
    // Every suit back to its saved outline; recounts the hands.
    void ResetCustomHands();
    // A suit button of `suitLetter` ("C", "D", "H", "S"): "2".."9", "T", "J",
    // "Q", "K", "A" adds that card to the "Deal to" hand, "X" one small card,
    // "V" declares the suit void. A card or "x" is refused (false, nothing
    // changed) when the hand already holds 13 cards, when another hand holds
    // the card, or when the suit has no small card left.
    bool AddCardClick(char suitLetter, char which);
    // A click on a card of `seat`: rank 0 the void picture (the void ends),
    // 1 an "x" (one less), 2..14 that card (back to the deck). The seat
    // becomes the "Deal to" hand.
    void CardClick(Seat seat, TSuit suit, int rank);
    void NewVoid(Seat seat, TSuit suit);
    void ToHandGroupClick(Seat seat);
    void DealerGroupClick(Seat seat);
    void VulGroupClick(int vulnerability);
    // Empties all four hands; "Deal to" North.
    void ButClearClick();
    // Completes the outline and stores it as the next board; false,
    // with the outline shown again and nothing stored, when it cannot
    // be completed.
    bool ButDealClick();
    // Closing with Close (`ok`): the table's next board is the first board
    // stored, or, with none stored, the next board of "New Hands.zkf".
    // Closing any other way keeps what was stored and gives the table back
    // its hand file and board as they were on opening. Either way the hands
    // are the table's again.
    void FormClose(bool ok);

    // --- what the window shows -----------------------------------------------
    // The hand shown shaded: every hand but the "Deal to" hand, unless the
    // deal is complete.
    bool Shaded(Seat seat) const;
    // The button of that card: enabled when no hand holds it, the suit
    // still has a small card for a card two to ten, and the "Deal to" hand
    // has room.
    bool RankButtonEnabled(TSuit suit, int rank) const;
    // The suit's "x" button: a small card left and room in the "Deal to" hand.
    bool SmallButtonEnabled(TSuit suit) const;
    Holding SuitRanksInUse(TSuit suit) const;
    int SuitXCount(TSuit suit) const;
    // 9 minus the suit's cards two to ten used: exact ones in any hand and
    // every "x".
    int TotalXesLeft(TSuit suit) const;
    // The board the next "Deal && Save" stores.
    int BoardNumber() const;

    Seat DealToHand = North;
    bool DealComplete = false;
    std::int32_t LastDeal = 0;
    std::vector<std::string> FileNames; // base names of the storable files
    int FileIndex = -1;                 // the open file in FileNames, -1 none

private:
    // Recounts the "Deal to" hand and moves "Deal to" clockwise past a full
    // hand; sets DealComplete.
    void PrintSomeCustomHands();
    // Fills in the "x" cards and the missing cards at random; false when the
    // outline cannot be completed.
    bool FillInCards();
    void ButStore();
    THands& Hand(int seat);
    const THands& Hand(int seat) const;

    GameState& state_;
    TZKF& handFile_;
    DealGenerator& dealer_;
    const ProgramFolder& folder_;
    // The table's as the editor opened.
    SeatArray<SuitArray<TSuitData>> tableSuits_{};
    Strain tableLastStrain_ = 4;
    std::string tableFile_;
    std::int32_t tableDeal_ = 0;
    bool stored_ = false; // a board was stored since opening
    bool edited_ = false; // the player changed the hands since the last store
};

} // namespace tw::deal
