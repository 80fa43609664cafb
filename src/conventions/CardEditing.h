#pragma once
// The rules of the convention card window, apart from the drawing itself:
// where each part of an item is drawn, which item a click finds, what a click
// does to it, the pick lists, the in-place text with its "~" suit codes, and
// the layout commands (new item, move and size, delete, new font). The window
// turns mouse, keys and timers into these calls and draws what they change.
#include "conventions/ConventionCard.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::conventions {

// A rectangle on the card page, right and bottom edges excluded.
struct CardRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const CardRect&) const = default;
};
struct CardPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const CardPoint&) const = default;
};

// --- drawing geometry -------------------------------------------------------

// The box of a check item, at the right end of its rectangle: 14 pixels square
// from font size 12 up, 10 pixels below it.
CardRect CheckBoxRect(const TCCR& item);
// Where the tick goes in check-mark style 0 (a check mark) and 1 (a letter X).
CardPoint TickPosition(const TCCR& item, int style);
// Items 0 (the options line) and 1 are never framed.
bool Frameable(int index);
// The frame round an item: three sides, from its bottom left up, across and
// down its right side; circles are framed one pixel further left and one
// pixel narrower.
std::array<CardPoint, 4> FramePath(const TCCR& item);
// An underlined text padded with blanks until it is at least `width` pixels
// wide, so that the underline runs across the whole item; `measure` gives a
// text's width in the item's font.
std::string PadForUnderline(std::string text, int width,
                            const std::function<int(const std::string&)>& measure);
// The text an item shows: the chosen option of a pick list, the label of a
// circle (its text after the group character), else its text.
std::string ShownText(const CardLine& line);
// The view's scroll to an item after a whole redraw: vertically 0 above 350,
// 1020 from 700 on, else 350; horizontally the half of the card it is on.
int VerticalScrollFor(int top);
int HorizontalScrollFor(int left);

// --- hit test and clicks ----------------------------------------------------

// The last item whose closed rectangle holds the point; in the Standard mode
// labels, coded texts and shapes are passed over; never item 0 (-1 instead).
int FindItem(const TTheCC& card, int x, int y, bool standardMode);

enum class ClickAction { Toggle, EditText, MarkShape };
// What a click does to an item of `kind`: circles and check items toggle with
// the left button and open their text with another, except an exclusive
// circle, which any button toggles; a shape is marked; any other item opens
// its text.
ClickAction GetNext(char kind, bool leftButton);
// Toggles item i; an exclusive circle toggled with the left button first
// clears the other ticked circles of its group. Returns the items to redraw.
std::vector<std::size_t> ChkButton(TTheCC& card, std::size_t i, bool leftButton);
// Clears the ticked exclusive circles of item i's group within six lines of
// it. Returns the items changed.
std::vector<std::size_t> UnCheck(TTheCC& card, std::size_t i);

// --- pick lists -------------------------------------------------------------

// The options as the open list shows them: "^" as "<blank line>".
std::vector<std::string> PickListShownOptions(std::string_view text);
// The open list's selected row: the option number less one (number 1 when
// the first character is not a digit).
int PickListSelectedRow(std::string_view text);
// A choice in the open list: the first character becomes the row + 1; the
// card is modified. A row beyond the ninth option is ignored.
bool ChoosePickOption(TTheCC& card, std::size_t i, int row);

// --- in-place text ----------------------------------------------------------

// The card font character of a "~" code letter, 0 for an unknown letter.
char SuitCodeChar(char letter);
// Replaces each "~" before the text's last character, with the character
// after it, by one character of the card font, moving `caret` after it. An
// unknown letter after "~" stops the replacing; then `stopped` is set.
std::string SubstituteSuitCodes(std::string text, int& caret, bool& stopped);

// --- layout commands --------------------------------------------------------

// New Item: a text item 40 x 13 at the clicked point, text "text"; appended to
// the card, which is modified. Returns its index.
std::size_t AddItem(TTheCC& card, int x, int y);

// The Pos and Size buttons, by the last letter of their names: U, D, L, R
// move the item up, down, left, right; T, S make it taller and shorter, W
// and N wider and narrower. One pixel per step; false for another letter.
bool MoveBox(TCCR& item, char direction);
// The wait in milliseconds after step `moveCount` (1 the first, taken at
// once) before the next of a held button: 320 before steps 2 to 4, then 20.
int MoveRepeatInterval(int moveCount);

// Why an item may not be deleted ("" when it may): the name line and the
// coded texts stay.
std::string DeleteItemRefusal(char kind);
// The view's vertical scroll that shows an item about to be deleted.
int DeleteScrollTop(int top);
// Removes item i (the card is modified) and the font lines no item uses.
void DeleteItem(TTheCC& card, std::size_t i);

// A font chosen for item i in the font dialog: its name gets a slot, the item
// takes slot, size, colour and style; its height becomes the font's pixel
// height + 1 and its top moves up by as much as it grew, keeping the text's
// baseline. The card is modified.
struct FontChoice {
    std::string Name;
    int Size = 0;
    CardColour Colour = CardColour::Black;
    CardFontStyle Style;
    int PixelHeight = 0;
};
void ApplyFontChoice(TTheCC& card, std::size_t i, const FontChoice& font);

// --- the convention code editor ----------------------------------------------

// The edited code: upper case, padded with "_", its first 4 characters.
std::string EditedCode(std::string_view text);
// The nine option fields the editor opens with: a pick list's options, or for
// any other item its whole text in the first field.
std::array<std::string, 9> CodeEditorFields(char kind, std::string_view text);
// OK in the editor: the item takes the code and a text made of the non-empty
// fields joined by "|", after the old chosen number for a pick list. The card
// is modified.
void ApplyCodeEdit(TTheCC& card, std::size_t i, std::string_view code,
                   const std::array<std::string, 9>& fields);

} // namespace tw::conventions
