#pragma once
// A convention card held in memory: the card window's item list, font table
// and file state, with the routines that read a ".CC" file into it and write
// it back. The window draws and edits this document; the side convention
// values are built from it.
#include "conventions/CardItem.h"
#include "deal/Prompts.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {
class ProgramFolder;
}

namespace tw::conventions {

// One line of the card: its text (column 30 to the end) and its item.
struct CardLine {
    std::string Text;
    TCCR Item;
};

// A pick list's chosen option is one digit, so it offers at most 9 options.
inline constexpr int MaxPickListOptions = 9;
inline constexpr int FontSlotCount = 10;

// The options of a pick list's text (the text after its first character,
// split at "|"), at most 9; an empty option ends the list.
std::vector<std::string> PickListOptions(std::string_view text);
// The pick list's chosen option: the first character is its number (1 when it
// is not a digit); nothing when the number is 0, beyond the last option, or an
// empty option comes before it.
std::string ChosenOption(std::string_view text);
// True when a pick list's text holds more options than one digit can choose.
bool PickListTooLong(std::string_view text);

// A card file's text read into lines.
struct ParsedCard {
    std::vector<CardLine> Items;
    std::array<std::string, FontSlotCount> FontNames;
    // Font lines naming a slot outside 1..9, which the font table cannot hold.
    std::vector<int> IgnoredFontSlots;
    // Indices of pick lists with more options than one digit can choose.
    std::vector<std::size_t> LongPickLists;
};
// Splits a card file's bytes into lines (LF or CRLF) and makes every item.
ParsedCard ParseCardText(std::string_view bytes);

// The card's name: its file name without the ".CC" extension.
std::string CardBaseName(std::string_view fileName);

// True when a base name (without ".CC") fits the 30 characters the options
// record keeps for a side's card and is a plain file name: a longer name would
// be cut there and its card later not found.
bool CardNameAllowed(std::string_view baseName);

class TTheCC {
public:
    // `prompts` shows the card's notices.
    explicit TTheCC(Prompts& prompts) : prompts_(prompts) {}

    std::vector<CardLine> Items;
    std::array<std::string, FontSlotCount> FontNames;
    std::string CardFileName; // with ".CC", relative to the program folder
    bool Modified = false;
    int CheckMarkStyle = 0;

    // The line of item i in the file's fixed columns; pads the item's code.
    std::string GetLine(std::size_t i);
    // Every item's line, sorted by whole-line comparison without regard to
    // case: the order the file is written in.
    std::vector<std::string> SortedLines();
    // The card file's bytes: the sorted lines, each ended by CR LF.
    std::string CardText();

    // Loads the card file `CardFileName` from the program folder. A missing
    // file is reported and the first card of the folder taken instead; a file
    // that cannot be read is reported and the items stay as they were. A card
    // without an options line keeps the check-mark style it finds; one
    // without a name line is drawn without a name. True when a card was
    // loaded.
    bool FiletoList(const deal::ProgramFolder& folder);
    // Replaces the items by a card's text (the reading half of FiletoList).
    void LoadText(std::string_view bytes, std::string_view fileName);
    // Writes the card to the program folder: always when `force`, else only
    // when modified and the user agrees. A failed write is reported and
    // leaves `Modified` set. True when the file was written.
    bool SaveCCFile(const deal::ProgramFolder& folder, bool force);
    // Called after every successful save with the card's base name, so that
    // the sides playing this card rebuild their values.
    std::function<void(const std::string& baseName)> AfterSave;

    // A slot's font name, slot 0's when the slot is empty or outside the table.
    std::string FontNameOf(int slot) const;
    // The slot of a font name, adding a font line when the name is new.
    int NameFrom(const std::string& name);
    void AddNewFont(const std::string& name, int slot);
    void StripExcessFonts();

    // The options line and the name line, found by their kinds (the options
    // line sorts first in a well-made card, but moving items can change that).
    std::optional<std::size_t> OptionsLineIndex() const;
    std::optional<std::size_t> NameLineIndex() const;
    // Stores the check-mark style in the options line.
    void SetCheckMarkStyle(int style);
    // Keeps an item's rectangle on the card page.
    static void ClampToPage(TCCR& item);

    // Writes the meanings of the chosen defence to 1NT into the card's five
    // defence text lines; `code` is the pick list's code, `position` its
    // chosen option (0-based). Returns the indices of the lines changed.
    std::vector<std::size_t> ShowNTSys(std::string_view code, int position);

    Prompts& Notices() { return prompts_; }

private:
    Prompts& prompts_;
};

// What each call of a defence to 1NT shows, by the pick list's option
// position: double, 2C, 2D, 2H, 2S.
extern const std::array<std::array<const char*, 5>, 7> NoTrumpDefenceTexts;

} // namespace tw::conventions
