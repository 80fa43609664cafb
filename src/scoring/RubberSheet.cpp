/*
 * Keeps a rubber's score in two rows of cells and renders it as list lines. Cell 0 counts games
 * won, 1 holds the carried balance, 2 and 3 the last and the earlier hands' points above the line,
 * 4 to 6 the trick scores of the games and 7 the total. A hand begins with the roll and ends with
 * the posting; filling the pad then refreshes the totals that settling relies on.
 */
#include "scoring/RubberSheet.h"

#include <cstdio>

namespace tw::scoring {

void RollRubberScore(RubberRows& sheet) {
    if (sheet[0][0] >= 2 || sheet[1][0] >= 2) {
        // Cell 7 is brought up to date by FillRubberScorePad, not by posting. Totals of 900 and
        // 250 leave N-S a balance of 650.
        const std::int32_t net = sheet[0][7] - sheet[1][7];
        sheet = RubberRows{};
        if (net > 0)
            sheet[0][1] = net;
        else
            sheet[1][1] = -net;
        return;
    }
    for (auto& row : sheet) {
        row[3] += row[2];
        row[2] = 0;
    }
}

std::uint8_t PostHandToRubberSheet(RubberRows& sheet, int declarer, std::int32_t above,
                                   std::int32_t below, Honours honours, std::uint8_t lastColumn) {
    auto& d = sheet.at(declarer);
    auto& o = sheet.at(1 - declarer);
    if (above > 0) d[2] += above;
    if (above < 0) o[2] += -above;
    if (below > 0) {
        // Taken before the game count rises: at one game each the column is 4 + 1 + 1 = 6.
        lastColumn = static_cast<std::uint8_t>(4 + sheet[0][0] + sheet[1][0]);
        d.at(lastColumn) += below;
        // The column also holds earlier partials of this game, so 60 and then 40 make a game.
        if (d[lastColumn] >= 100) {
            d[0] += 1;
            if (d[0] == 2) d[2] += o[0] == 0 ? RubberBonuses[1] : RubberBonuses[0];
        }
    }
    if (honours.Seat >= 0) sheet[honours.Seat & 1][2] += honours.Bonus;
    return lastColumn;
}

namespace {

std::string Digits3(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3.3d", value);
    return buffer;
}

// A right-aligned item ending at x, bold when highlighted.
std::string RightAligned(const char* x, const std::string& text, bool bold) {
    std::string item = "\x07" + std::string(x) + text + "\x08";
    return bold ? "\x03" + item + "\x04" : item;
}

} // namespace

std::vector<std::string> FillRubberScorePad(RubberRows& sheet, const RubberPadHand& hand) {
    std::vector<std::string> lines;
    if (hand.HandOver) {
        lines.push_back(hand.ResultText);
        lines.push_back(hand.HonoursHolder.empty() ? " " : hand.HonoursHolder + " had Honors");
    } else {
        lines.push_back(" ");
        lines.push_back(" ");
    }
    // The literals are split because a hex escape would swallow the digits after it.
    lines.push_back("\x07"
                    "100WE \x08\x07"
                    "160THEY \x08\x05"
                    "050053170053\x02");

    for (auto& row : sheet) {
        row[7] = 0;
        for (int cell = 1; cell <= 6; ++cell)
            row[7] += row[cell];
    }
    for (int cell = 1; cell <= 7; ++cell) {
        std::string line;
        for (int row = 0; row < 2; ++row) {
            const std::int32_t value = sheet[row][cell];
            std::string text = value == 0 && cell != 7 ? " " : std::to_string(value);
            const bool bold =
                hand.HandOver &&
                (cell == 2 || (row == hand.DeclarerRow && cell == hand.LastGameColumn));
            line += RightAligned(row == 0 ? "100" : "160", text, bold);
        }
        if (cell >= 3 && cell <= 6) {
            // The rule lies two pixels above the line's lower edge: height 16 and cell 3 give 16 *
            // 6 - 2 = "094".
            const std::string y = Digits3(hand.ItemHeight * (cell + 3) - 2);
            line += "\x05"
                    "050" +
                    y + "170" + y + (cell == 3 ? "\x02" : "\x01");
        }
        if (cell == 7)
            line += "\x05"
                    "110036110180\x02";
        lines.push_back(line);
    }
    return lines;
}

} // namespace tw::scoring
