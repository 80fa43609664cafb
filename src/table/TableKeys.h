#pragma once
// The table's keys: which key means which command in which phase of the
// deal. The window turns a key press into a TableKey; the table looks its
// command up here and carries it out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::table {

enum class KeyName {
    Character, // a letter (upper case) or a digit, in TableKey::Character
    Backspace,
    Enter,
    Alt,
    Left,
    Up,
    Right,
    Down,
    F11,
    Other,
};

struct TableKey {
    KeyName Name = KeyName::Other;
    char Character = 0;
    bool Shift = false, Control = false, AltHeld = false;

    static TableKey Char(char c) { return {KeyName::Character, c}; }
    static TableKey Named(KeyName name) { return {name, 0}; }
};

enum class KeyCommand {
    NotUsed,          // the key is not the table's: the window may use it
    Nothing,          // used up, nothing happens
    SwapCards,        // developer mode: exchange the two sides' convention cards
    TakeBackCall,     // Backspace in the auction
    CallLevel,        // "1".."7": the level of a typed call
    CallStrain,       // "C", "D", "H", "S", "N": the strain of a typed call
    Pass,             // "P": the Pass button
    DoubleOrRedouble, // "X": the Double or Redouble button, whichever is enabled
    TakeBackCard,     // Backspace in the play
    ClearOrPlay,      // Enter: clear a complete trick, else play the highlighted card
    MoveSelection,    // an arrow key: move the highlighted card
    CardRank,         // "1" (the ten), "2".."9", "T", "J", "Q", "K", "A"
    CardSuit,         // "C", "D", "H", "S"
    BadKey,           // refused with the asterisk beep
};

// The command of a key in a phase of the deal (GamePhase). Keys pressed with
// Shift, Ctrl or Alt are not the table's, but for F11 in developer mode.
KeyCommand KeyCommandFor(std::uint8_t phase, const TableKey& key, bool developerMode);

// --- Alt letters ---
// A letter pressed with Alt reaches exactly one command: a menu of the menu
// bar, or a button of the panel in front of the table, by the letter its
// caption underlines ("H&int" answers to Alt+I).

// The panel in front of the table.
enum class TableStage { None, DealerOptions, BidPad, EndOfBidding, PlayPad, EndOfHand };

enum class AltCommand {
    Nothing, // the letter reaches nothing now (it is used up all the same)
    // The menus of the menu bar.
    MainMenu,
    DealingMenu,
    ReviewMenu,
    PlayOptionsMenu,
    InfoMenu,
    // The bid pad, and the reveal button beside the bid pad or the play pad.
    Pass,
    Double,
    Redouble,
    ExplainBid,
    HintBid,
    TestBid,
    TakeBackBid,
    Reveal,
    // The play pad.
    FastClaim,
    PlayHint,
    TakeBackCard,
    ClearTable,
    // The end-of-bidding panel.
    StartPlay,
    RebidAfterBidding,
    NewHandAfterBidding,
    TakeBackAfterBidding,
    // The end-of-hand panel.
    EndNewHand,
    EndScoreBook,
    EndOpenBids,
    EndClosedBids,
    EndRebidHand,
    EndScorePad,
    // The Dealer Options panel's program modes.
    RandomHands,
    PracticeHands,
    CustomHands,
    Tournament,
    ReplayHands,
    Match,
};

// A button of the panel in view, with its caption as shown.
struct AltButton {
    AltCommand Command = AltCommand::Nothing;
    std::string Caption;
    bool Enabled = true;
};

// What is in view: the panel, its buttons in their order, and whether the
// Review and Play Options menus can be opened.
struct AltView {
    TableStage Stage = TableStage::None;
    std::vector<AltButton> Buttons;
    bool ReviewMenusEnabled = true;
};

// The letter a caption underlines, in upper case ("&&" is a plain "&"); 0
// when it underlines none.
char MnemonicOf(std::string_view caption);

// The command an Alt letter reaches. The buttons of the panel in view answer
// before the menus, since they are the commands at hand (Alt+I is the pad's
// Hint, not the Info menu; on the Dealer Options panel Alt+R is "Play
// &Random Hands" and Alt+M "Play a &Match", not the Review and Main menus).
// A disabled button does not answer; of two enabled buttons with one letter
// the first in the panel's order does. A letter of a disabled menu does
// nothing.
AltCommand AltLetterCommandFor(const AltView& view, char letter);

// The captions of the panels' fixed buttons, in the panels' order.
std::vector<AltButton> DealerOptionsButtons();

} // namespace tw::table
