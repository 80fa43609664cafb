/*
 * Turns the bytes of a card file into items and a font table, and the items back into sorted
 * lines. ParseCardText only collects what it finds, including lines to complain about; LoadText
 * reports those and then replaces the card's state. On the way out CardText joins SortedLines,
 * which formats each item through GetLine. Fonts exist twice, as 'F' items and as FontNames
 * entries, and loading and AddNewFont fill both. The editing methods set Modified, while LoadText
 * clears it.
 */
#include "conventions/ConventionCard.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"

#include <algorithm>

namespace tw::conventions {

namespace {

constexpr const char* CardFontName = "Cardloom";

// Whole-line order without regard to case: the order of a saved card.
bool LineBefore(const std::string& a, const std::string& b) {
    return UpperAscii(a) < UpperAscii(b);
}

} // namespace

// ---------------------------------------------------------------------------
// Pick lists

std::vector<std::string> PickListOptions(std::string_view text) {
    std::vector<std::string> options;
    if (text.empty()) return options;
    // The first character is the chosen digit, not part of an option: "2Weak|Strong" offers "Weak"
    // and "Strong", and ChosenOption returns "Strong".
    std::string_view rest = text.substr(1);
    while (static_cast<int>(options.size()) < MaxPickListOptions) {
        std::size_t bar = rest.find('|');
        std::string_view option = rest.substr(0, bar);
        // An empty option ends the list even if more text follows, so "1A||B" offers only "A".
        if (option.empty()) break;
        options.emplace_back(option);
        if (bar == std::string_view::npos) break;
        rest = rest.substr(bar + 1);
    }
    return options;
}

std::string ChosenOption(std::string_view text) {
    int number = 1;
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') number = text[0] - '0';
    std::vector<std::string> options = PickListOptions(text);
    if (number < 1 || number > static_cast<int>(options.size())) return "";
    return options[static_cast<std::size_t>(number - 1)];
}

bool PickListTooLong(std::string_view text) {
    if (text.empty()) return false;
    // Options number one more than the bars, so nine bars already mean ten options. Empty options
    // count here, though PickListOptions stops at them.
    return std::count(text.begin() + 1, text.end(), '|') >= MaxPickListOptions;
}

// ---------------------------------------------------------------------------
// Reading a card

ParsedCard ParseCardText(std::string_view bytes) {
    ParsedCard card;
    for (const std::string& text : deal::SplitTextLines(bytes)) {
        std::string_view line = text;
        // The size test is needed because substr throws when its start lies beyond the end of the
        // line.
        CardLine entry{line.size() > 29 ? std::string(line.substr(29)) : std::string(),
                       TCCR::Create(line)};
        // On a font line the size field holds the slot being defined. A field that reads as 0
        // defines nothing and is not reported, but the line stays among the items.
        if (entry.Item.Kind == 'F' && entry.Item.FontSize != 0) {
            int slot = entry.Item.FontSize;
            if (slot >= 1 && slot < FontSlotCount)
                card.FontNames[static_cast<std::size_t>(slot)] = entry.Text;
            else
                card.IgnoredFontSlots.push_back(slot);
        }
        // The size before the push_back below is the index this item is about to get.
        if (entry.Item.Kind == 'P' && PickListTooLong(entry.Text))
            card.LongPickLists.push_back(card.Items.size());
        card.Items.push_back(std::move(entry));
    }
    return card;
}

bool CardNameAllowed(std::string_view baseName) {
    return baseName.size() <= deal::OptionsRec::CardNameCapacity && deal::IsPlainFileName(baseName);
}

void TTheCC::LoadText(std::string_view bytes, std::string_view fileName) {
    ParsedCard card = ParseCardText(bytes);
    const std::string name(fileName);
    // Both loops of notices must run before the items are moved out below, since the second one
    // looks up codes in card.Items.
    for (int slot : card.IgnoredFontSlots)
        prompts_.Message("The " + name + " has a font line for slot " + std::to_string(slot) +
                             "; a card has font slots 1 to 9 only, so the line is ignored.",
                         MessageKind::Information);
    for (std::size_t index : card.LongPickLists)
        prompts_.Message("The pick list " + card.Items[index].Item.Code + " in " + name +
                             " has more than 9 options; only the first 9 can be chosen.",
                         MessageKind::Information);

    Items = std::move(card.Items);
    // A new card brings its own fonts: slots it does not define are empty, so
    // that no item is given a font line that this card lacks.
    for (std::size_t slot = 1; slot < FontNames.size(); ++slot)
        FontNames[slot] = card.FontNames[slot];
    // The loop above starts at slot 1, so slot 0 keeps its name from one card to the next and is
    // filled only when empty. FontNameOf falls back on it.
    if (FontNames[0].empty()) FontNames[0] = CardFontName;
    // Without an options line the card is drawn in the check-mark style in use.
    if (auto options = OptionsLineIndex()) CheckMarkStyle = Items[*options].Item.FontSize;
    Modified = false;
}

// ---------------------------------------------------------------------------
// Writing a card

std::string TTheCC::GetLine(std::size_t i) {
    CardLine& entry = Items.at(i);
    TCCR& item = entry.Item;
    // The padded code is stored in the item as well as written, which is why this method and its
    // callers SortedLines and CardText are not const.
    if (KindHasCode(item.Kind)) item.Code = PaddedCode(item.Code);
    // The half letter follows the current position, so an item moved across the middle changes
    // halves when written.
    std::string line(1, item.Left >= RightHalfLeft ? 'R' : 'L');
    line += FormatWidth(item.Top, 4);
    line += FormatWidth(item.Left, 4);
    line += FormatWidth(item.Width, 4);
    line += FormatWidth(item.Height, 4);
    line += item.Kind;
    line += FontSpecText(item);
    line += item.Mark;
    line += KindHasCode(item.Kind) ? item.Code : std::string("....");
    line += entry.Text;
    return line;
}

std::vector<std::string> TTheCC::SortedLines() {
    std::vector<std::string> lines;
    lines.reserve(Items.size());
    for (std::size_t i = 0; i < Items.size(); ++i)
        lines.push_back(GetLine(i));
    // Only the text lines are sorted; Items keeps its order, so indices held elsewhere stay valid.
    // Lines that differ in case alone keep their item order.
    std::stable_sort(lines.begin(), lines.end(), LineBefore);
    return lines;
}

std::string TTheCC::CardText() {
    std::string text;
    for (const std::string& line : SortedLines())
        text += line + "\r\n";
    return text;
}

// ---------------------------------------------------------------------------
// Fonts

std::string TTheCC::FontNameOf(int slot) const {
    if (slot < 0 || slot >= FontSlotCount || FontNames[static_cast<std::size_t>(slot)].empty())
        return FontNames[0];
    return FontNames[static_cast<std::size_t>(slot)];
}

// Looks for the exact name in every slot first, then takes the first empty slot from 1 up. When no
// slot is free, it removes unused font lines, shows a notice and answers slot 0.
int TTheCC::NameFrom(const std::string& name) {
    for (int slot = 0; slot < FontSlotCount; ++slot)
        if (FontNames[static_cast<std::size_t>(slot)] == name) return slot;
    for (int slot = 1; slot < FontSlotCount; ++slot) {
        if (FontNames[static_cast<std::size_t>(slot)].empty()) {
            AddNewFont(name, slot);
            return slot;
        }
    }
    StripExcessFonts();
    prompts_.Message("Only 9 different Font Names are permintted in a CC",
                     MessageKind::Information);
    return 0;
}

void TTheCC::AddNewFont(const std::string& name, int slot) {
    // Builds a line in the file's own columns so that TCCR::Create can parse it. The size field
    // becomes '0' and the slot digit, so slot 3 reads as "03", and the name starts at offset 29.
    // The slot must be a single digit.
    std::string line = "L   0  12   0   0F0";
    line += static_cast<char>('0' + slot);
    line += "1011O    ";
    line += name;
    Items.push_back({name, TCCR::Create(line)});
    FontNames.at(static_cast<std::size_t>(slot)) = name;
    Modified = true;
}

void TTheCC::StripExcessFonts() {
    // Walking backwards keeps the indices still to be visited valid after an erase. Item 0 is not
    // considered for removal.
    for (std::size_t i = Items.size(); i-- > 1;) {
        if (Items[i].Item.Kind != 'F') continue;
        const int slot = Items[i].Item.FontSize;
        bool used = false;
        // Every other item counts as a user, whatever its kind, including other font lines through
        // their own FontSlot.
        for (std::size_t j = 0; j < Items.size() && !used; ++j)
            used = j != i && Items[j].Item.FontSlot == slot;
        if (!used) Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------------------
// Bookkeeping lines and the page

std::optional<std::size_t> TTheCC::OptionsLineIndex() const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Item.Kind == 'O') return i;
    return std::nullopt;
}

std::optional<std::size_t> TTheCC::NameLineIndex() const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Item.Kind == 'A') return i;
    return std::nullopt;
}

void TTheCC::SetCheckMarkStyle(int style) {
    CheckMarkStyle = style;
    // Without an options line the style lives only in CheckMarkStyle; no line is added for it.
    if (auto options = OptionsLineIndex()) Items[*options].Item.FontSize = style;
    Modified = true;
}

void TTheCC::ClampToPage(TCCR& item) {
    // The size must be clamped before the position, because the limits below subtract it and would
    // turn negative for an oversized item. A width of 50 at left 1000 moves to 970.
    item.Width = std::clamp(item.Width, 0, CardPageSize);
    item.Height = std::clamp(item.Height, 0, CardPageSize);
    item.Left = std::clamp(item.Left, 0, CardPageSize - item.Width);
    item.Top = std::clamp(item.Top, 0, CardPageSize - item.Height);
}

// ---------------------------------------------------------------------------
// Defence to 1NT

#define TW_C "\xC0"
// Each suit byte is a separate literal, joined to its neighbours only after escapes are read, so
// following text cannot become part of the hex escape.
#define TW_D "\xC1"
#define TW_H "\xC2"
#define TW_S "\xC3"
const std::array<std::array<const char*, 5>, 7> NoTrumpDefenceTexts{{
    {"Penalty", TW_C, TW_D, TW_H, TW_S},
    {"Penalty", TW_H " + minor", TW_S " + minor", TW_H, TW_S},
    {"1 long suit", TW_C " + " TW_H, TW_D " + " TW_H, TW_H " + " TW_S, TW_S " + minor"},
    {"Penalty", TW_C " + 2 suits", TW_H " + " TW_S, TW_H, TW_S},
    {"Penalty", "1 long suit", TW_H " + " TW_S, TW_H " + minor", TW_S " + minor"},
    {"1 suit", TW_C " + higher suit", TW_D " + higher suit", TW_H " + " TW_S, "Weak " TW_S},
    {"Penalty", TW_H " + " TW_S, TW_D, TW_H, TW_S},
}};
#undef TW_C
#undef TW_D
#undef TW_H
#undef TW_S

std::vector<std::size_t> TTheCC::ShowNTSys(std::string_view code, int position) {
    std::vector<std::size_t> changed;
    if (code != "ONTS" && code != "ONTW") return changed;
    Modified = true;
    if (position < 0 || position > 6) return changed;
    static constexpr const char* Calls[5] = {"NX", "NC", "ND", "NH", "NS"};
    for (int column = 0; column < 5; ++column) {
        // The fourth letter of the pick list's code selects the set of lines: "ONTS" fills "OSNX"
        // to "OSNS", and "ONTW" fills "OWNX" to "OWNS".
        std::string target = std::string("O") + code[3] + Calls[column];
        for (std::size_t i = 1; i < Items.size(); ++i) {
            // The match is exact and the first one wins. A call whose line is absent from the card
            // is skipped, so fewer than five indices may come back.
            if (Items[i].Item.Code == target) {
                Items[i].Text = NoTrumpDefenceTexts[static_cast<std::size_t>(position)]
                                                   [static_cast<std::size_t>(column)];
                changed.push_back(i);
                break;
            }
        }
    }
    return changed;
}

} // namespace tw::conventions
