#include "conventions/SideValues.h"

#include "deal/GameState.h"
#include "deal/Options.h"

#include <algorithm>

namespace tw::conventions {

namespace {

constexpr std::size_t MaxCircleMarks = 10;

// True when the line holds the value of this (upper-cased) code.
bool LineIsFor(const std::string& line, const std::string& code) {
    return line.size() > code.size() && line[code.size()] == '=' &&
           line.compare(0, code.size(), code) == 0;
}

void SetValue(std::vector<std::string>& values, const std::string& code, const std::string& value) {
    for (std::string& line : values) {
        if (LineIsFor(line, code)) {
            line = code + "=" + value;
            return;
        }
    }
    values.push_back(code + "=" + value);
}

bool HasValue(const std::vector<std::string>& values, const std::string& code) {
    return std::any_of(values.begin(), values.end(),
                       [&](const std::string& line) { return LineIsFor(line, code); });
}

// The value an item gives, by its kind.
std::string ItemValue(const CardLine& line) {
    const TCCR& item = line.Item;
    switch (item.Kind) {
    case 'C':
    case 'Y': return std::string(1, item.Mark);
    case 'P': return UpperAscii(ChosenOption(line.Text)).substr(0, 6);
    case 'N': return line.Text;
    case 'A': {
        std::string text = line.Text;
        std::size_t amp = text.find('&');
        if (amp != std::string::npos) text.insert(amp, 1, '&');
        return text;
    }
    default: return "";
    }
}

// A number item's value held to its field's range, so that the engines'
// arithmetic on points never meets a number no card means; any other value
// (a word such as "+up", or no number) stays as it is.
std::string CheckedNumber(const std::string& code, std::string value) {
    std::int32_t lo = 0, hi = 0;
    if (!ConventionNumberRange(code, lo, hi)) return value;
    int n = 0;
    try {
        n = TextToInt(value);
    } catch (const ConversionError&) {
        return value; // read as 0 by the engines
    }
    if (n < lo) return std::to_string(lo);
    if (n > hi) return std::to_string(hi);
    return value;
}

// A value that is a number once the blanks around it are gone is that
// number: typed as " 14" it would compare below "#" and read as no value,
// and typed as "14 " it would be no number.
std::string WithoutBlanksAroundNumber(std::string value) {
    std::string trimmed = TrimTrailing(TrimLeading(value));
    try {
        (void)TextToInt(trimmed);
    } catch (const ConversionError&) {
        return value;
    }
    return trimmed;
}

} // namespace

bool CodeCharactersValid(std::string_view code) {
    for (char c : code) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '(' || c == '/' || c == '\\' || c == '+' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

void CircleGroups::AddCircleMark(char group, char mark) {
    if (group == group_) {
        if (marks_.size() < MaxCircleMarks) marks_ += mark;
        return;
    }
    if (group_ != '.') SetValue(values_, std::string("CLX") + group_, marks_);
    group_ = group;
    marks_ = std::string(1, mark);
}

std::vector<std::string> BuildConventionValues(TTheCC& card, const std::string& cardName) {
    std::vector<std::string> values;
    CircleGroups circles(values);
    for (CardLine& line : card.Items) {
        TCCR& item = line.Item;
        switch (item.Kind) {
        case 'A':
        case 'C':
        case 'N':
        case 'P':
        case 'Y': {
            item.Code = item.Code.substr(0, item.Code.find('_'));
            if (item.Code.empty()) {
                item.Code = "____";
                break;
            }
            const std::string where = std::to_string(item.Top * 1000 + item.Left);
            if (!CodeCharactersValid(item.Code)) {
                card.Notices().Message("Invalid CC code in " + cardName + " is: " + item.Code +
                                           "at " + where,
                                       MessageKind::Information);
                break;
            }
            const std::string code = UpperAscii(item.Code);
            if (HasValue(values, code))
                card.Notices().Message("Duplicate CC code in " + cardName + " is: " + item.Code +
                                           "at " + where,
                                       MessageKind::Information);
            std::string value = CheckedNumber(code, WithoutBlanksAroundNumber(ItemValue(line)));
            if (value < "#") value = ".";
            SetValue(values, code, value);
            break;
        }
        case 'B':
        case 'U':
            if (item.Mark != 'X' && item.Style == '1') item.Mark = 'B';
            // A circle without a text belongs to no group: it ends the one before.
            circles.AddCircleMark(line.Text.empty() ? '.' : line.Text[0], item.Mark);
            break;
        default: break;
        }
    }
    circles.AddCircleMark('.', '.');
    std::sort(values.begin(), values.end());
    return values;
}

bool SecondNotrumpRangeApplies(std::string_view when, int rangeBLow, int callCount,
                               bool vulnerable) {
    if (rangeBLow == 0) return false;
    const std::string_view w = when.substr(0, 6);
    const bool early = callCount < 2;
    if (w == "NON-VU") return !vulnerable;
    if (w == "VUL") return vulnerable;
    if (w == "1ST OR") return early;
    if (w == "3RD OR") return !early;
    if (w == "IF VUL") return early && vulnerable;
    if (w == "IF NV ") return early && !vulnerable;
    if (w == "V, 3RD") return !early && vulnerable;
    if (w == "NV, 3R") return !early && !vulnerable;
    return false;
}

void ReadCCStuff(TTheCC& card, const deal::ProgramFolder& folder, const deal::OptionsRec& options,
                 GameState& state, Side side) {
    const std::string& name = options.CardNames[side];
    card.CardFileName = CardBaseName(name) + ".CC";
    const bool loaded = card.FiletoList(folder);
    if (side == EastWest && name == options.CardNames[NorthSouth]) {
        state.SideConventions[EastWest] = state.SideConventions[NorthSouth];
        return;
    }
    // A card that could not be loaded gives the side no values: every query
    // then answers "not ticked", 0 or no call.
    state.SideConventions[side] =
        ConventionList(loaded ? BuildConventionValues(card, name) : std::vector<std::string>{});
}

void RebuildSidesPlaying(TTheCC& card, const deal::ProgramFolder& folder,
                         const deal::OptionsRec& options, GameState& state,
                         const std::string& baseName) {
    for (Side side : {NorthSouth, EastWest})
        if (options.CardNames[side] == baseName) ReadCCStuff(card, folder, options, state, side);
}

} // namespace tw::conventions
