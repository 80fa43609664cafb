#pragma once
// The table's keys: which key means which command in which phase of the
// deal. The window turns a key press into a TableKey; the table looks its
// command up here and carries it out.
#include <cstdint>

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

} // namespace tw::table
