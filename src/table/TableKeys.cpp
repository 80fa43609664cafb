/*
 * Turns key presses into table commands without carrying any out or keeping any state. Plain keys
 * go through KeyCommandFor, which picks the auction's or the play's key map by the phase. Alt
 * letters go through AltLetterCommandFor, which compares the letter with the one each caption
 * underlines, first on the buttons in view and then on the menu titles.
 */
#include "table/TableKeys.h"

#include "deal/GameState.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace tw::table {

namespace {

bool OneOf(char c, std::string_view set) {
    return c != 0 && set.find(c) != std::string_view::npos;
}

// The auction and the test pad: a call is typed as a level digit and a
// strain letter in either order; Pass and Double answer to "P" and "X".
KeyCommand BiddingKey(const TableKey& key) {
    // Characters are compared in upper case only, so a lower-case letter ends as Nothing. "D" is
    // the diamond strain here, which leaves "X" for Double.
    switch (key.Name) {
    case KeyName::Backspace: return KeyCommand::TakeBackCall;
    case KeyName::Character:
        if (OneOf(key.Character, "1234567")) return KeyCommand::CallLevel;
        if (OneOf(key.Character, "CDHSN")) return KeyCommand::CallStrain;
        if (key.Character == 'P') return KeyCommand::Pass;
        if (key.Character == 'X') return KeyCommand::DoubleOrRedouble;
        return KeyCommand::Nothing;
    default: return KeyCommand::Nothing;
    }
}

// The play: a card is typed as a rank and a suit letter in either order, or
// chosen with the arrow keys and played with Enter.
KeyCommand PlayKey(const TableKey& key) {
    switch (key.Name) {
    case KeyName::Backspace: return KeyCommand::TakeBackCard;
    case KeyName::Enter: return KeyCommand::ClearOrPlay;
    case KeyName::Alt: return KeyCommand::NotUsed;
    case KeyName::Left:
    case KeyName::Up:
    case KeyName::Right:
    case KeyName::Down: return KeyCommand::MoveSelection;
    case KeyName::Character:
        if (OneOf(key.Character, "123456789TJQKA")) return KeyCommand::CardRank;
        if (OneOf(key.Character, "CDHS")) return KeyCommand::CardSuit;
        return KeyCommand::BadKey;
    default: return KeyCommand::BadKey;
    }
}

} // namespace

KeyCommand KeyCommandFor(std::uint8_t phase, const TableKey& key, bool developerMode) {
    // Tested before the modifiers and the phase, so in developer mode F11 swaps the cards in any
    // phase, even with Shift, Ctrl or Alt held.
    if (developerMode && key.Name == KeyName::F11) return KeyCommand::SwapCards;
    if (key.Shift || key.Control || key.AltHeld) return KeyCommand::NotUsed;
    if (phase == PhaseBidding || phase == PhaseTestPad) return BiddingKey(key);
    if (phase == PhasePlay) return PlayKey(key);
    return KeyCommand::NotUsed;
}

namespace {

char Upper(char c) {
    // toupper is undefined for negative values, which a plain char above 127 can have; hence the
    // cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

struct MenuTitle {
    AltCommand Command;
    std::string_view Caption;
    bool ReviewMenu; // disabled while the Dealer Options panel is up
};

constexpr MenuTitle MenuTitles[] = {
    {AltCommand::MainMenu, "&Main", false},    {AltCommand::DealingMenu, "&Dealing", false},
    {AltCommand::ReviewMenu, "&Review", true}, {AltCommand::PlayOptionsMenu, "Play &Options", true},
    {AltCommand::InfoMenu, "&Info", false},
};

std::optional<AltCommand> MenuFor(const AltView& view, char letter) {
    for (const MenuTitle& m : MenuTitles)
        if (MnemonicOf(m.Caption) == letter)
            return m.ReviewMenu && !view.ReviewMenusEnabled ? AltCommand::Nothing : m.Command;
    return std::nullopt;
}

std::optional<AltCommand> ButtonFor(const AltView& view, char letter) {
    for (const AltButton& b : view.Buttons)
        if (b.Enabled && MnemonicOf(b.Caption) == letter) return b.Command;
    return std::nullopt;
}

} // namespace

char MnemonicOf(std::string_view caption) {
    // Writing the bound as k + 1 keeps an empty caption from wrapping below zero and ignores a
    // lone "&" at the end. "A && &B" skips the pair at 2 and 3 and returns 'B'.
    for (std::size_t k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] != '&') continue;
        if (caption[k + 1] != '&') return Upper(caption[k + 1]);
        ++k; // "&&" shows a plain "&"
    }
    return 0;
}

AltCommand AltLetterCommandFor(const AltView& view, char letter) {
    letter = Upper(letter);
    // MnemonicOf gives 0 for a caption that underlines nothing, so a zero letter would match such
    // a button if let through.
    if (letter == 0 || letter == '&') return AltCommand::Nothing;
    if (const auto button = ButtonFor(view, letter)) return *button;
    return MenuFor(view, letter).value_or(AltCommand::Nothing);
}

std::vector<AltButton> DealerOptionsButtons() {
    return {{AltCommand::RandomHands, "Play &Random Hands"},
            {AltCommand::PracticeHands, "Set Up &Practice Hands"},
            {AltCommand::CustomHands, "Set Up &Custom Hands"},
            {AltCommand::Tournament, "Play a &Tournament"},
            {AltCommand::ReplayHands, "Replay &Hands"},
            {AltCommand::Match, "Play a &Match"}};
}

} // namespace tw::table
