#include "deal/PracticePatterns.h"

#include "deal/Codes.h"
#include "deal/Prompts.h"

namespace tw::deal {

namespace {

constexpr int MaxHcp = 37;
constexpr int MaxLength = 13;

std::string AtMostTwo(std::string_view text) {
    return std::string(text.substr(0, TPracticePattern::CountCapacity));
}

bool IsBlank(std::string_view text) {
    return TrimTrailing(text).empty();
}

// A suit edit's length: the whole number it holds, `blankValue` when it
// holds none.
int LengthOf(std::string_view text, int blankValue) {
    try {
        return TextToInt(TrimTrailing(text));
    } catch (const ConversionError&) {
        return blankValue;
    }
}

} // namespace

std::string FormatPatternNumber(std::string_view text, int defaultValue) {
    return AtMostTwo(std::to_string(LengthOf(text, defaultValue)));
}

PracticePatternEditor::PracticePatternEditor(TPracticePattern& pattern, Prompts& prompts)
    : pattern_(pattern), saved_(pattern), prompts_(prompts) {
    SetUpForm();
    // South's minimum, where the caret starts, shows the text as it is stored.
    Form.HcpMin[South] = pattern_.HcpMin[South];
}

void PracticePatternEditor::SetUpForm() {
    for (std::size_t seat = 0; seat < 4; ++seat) {
        Form.HcpMin[seat] = FormatPatternNumber(pattern_.HcpMin[seat], 0);
        Form.HcpMax[seat] = FormatPatternNumber(pattern_.HcpMax[seat], MaxHcp);
        Form.Balanced[seat] = pattern_.Balanced[seat] == 1 ? 1 : 0;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            Form.SuitMin[seat][suit] = FormatPatternNumber(pattern_.SuitMin[seat][suit], 0);
            Form.SuitMax[seat][suit] = FormatPatternNumber(pattern_.SuitMax[seat][suit], MaxLength);
        }
    }
    Form.DealerChoice = pattern_.DealerChoice <= 4 ? pattern_.DealerChoice : 0;
    Form.MixRandom = pattern_.MixRandom == 1 ? 1 : 0;
}

void PracticePatternEditor::StoreData() {
    for (std::size_t seat = 0; seat < 4; ++seat) {
        pattern_.HcpMin[seat] = AtMostTwo(Form.HcpMin[seat]);
        pattern_.HcpMax[seat] = AtMostTwo(Form.HcpMax[seat]);
        pattern_.Balanced[seat] = Form.Balanced[seat] == 1 ? 1 : 0;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            pattern_.SuitMin[seat][suit] = AtMostTwo(Form.SuitMin[seat][suit]);
            pattern_.SuitMax[seat][suit] = AtMostTwo(Form.SuitMax[seat][suit]);
        }
    }
    pattern_.DealerChoice = Form.DealerChoice;
    pattern_.MixRandom = Form.MixRandom;
}

void PracticePatternEditor::ClearButClick() {
    SetPracticeDefaults(pattern_);
    SetUpForm();
}

void PracticePatternEditor::CancelButClick() {
    pattern_ = saved_;
}

void PracticePatternEditor::DistribClick(int seat) {
    const auto s = static_cast<std::size_t>(seat & 3);
    pattern_.Balanced[s] = pattern_.Balanced[s] == 1 ? 0 : 1;
    Form.Balanced[s] = pattern_.Balanced[s];
    for (std::size_t suit = 0; suit < 4; ++suit) {
        std::string& min = Form.SuitMin[s][suit];
        std::string& max = Form.SuitMax[s][suit];
        if (Form.Balanced[s] == 1) {
            // No singleton or void, and no six-card suit nor five-card major.
            if (LengthOf(min, 0) < 2) min = "2";
            const int top = suit <= Diamonds ? 5 : 4;
            if (LengthOf(max, MaxLength) > top) max = std::to_string(top);
        } else {
            min = "0";
            max = "13";
        }
    }
}

int PracticePatternEditor::HCPnlChange(int seat, RangeEnd end) {
    const auto s = static_cast<std::size_t>(seat & 3);
    std::string& entry = end == RangeEnd::Min ? Form.HcpMin[s] : Form.HcpMax[s];
    if (IsBlank(entry)) return -1;
    const int value = ParseNumber(entry);
    int caret = -1;
    // A leading zero or blank typed before the digits is dropped; the caret
    // goes after the number, so that the next digit typed follows it.
    if (std::to_string(value) != entry) {
        entry = std::to_string(value);
        caret = static_cast<int>(entry.size());
    }
    if (value > MaxHcp) {
        prompts_.Message(HcpTooHighMessage, MessageKind::Information);
        entry = std::to_string(MaxHcp);
        caret = -1;
    }
    // The checks below use the value typed, even when it was above 37.
    if (end == RangeEnd::Max) {
        const int min = ParseNumber(Form.HcpMin[s]);
        if (min == 99 || min <= value) return caret;
        // A first digit of 1, 2 or 3 may become 10..39 with the second: wait
        // for it while that can still reach the minimum.
        if (value < 4 && min <= 10 * value + 9) return caret;
        prompts_.Message(MaxHcpBelowMinMessage, MessageKind::Information);
    } else {
        const int max = ParseNumber(Form.HcpMax[s]);
        if (max >= value) return caret;
        if (value < 4 && max < 10 * value + 9) return caret;
        prompts_.Message(MinHcpAboveMaxMessage, MessageKind::Information);
    }
    entry.clear();
    return -1;
}

void PracticePatternEditor::SuitExit(int seat, int suit, RangeEnd end) {
    const auto s = static_cast<std::size_t>(seat & 3);
    const auto su = static_cast<std::size_t>(suit & 3);
    std::string& min = Form.SuitMin[s][su];
    std::string& max = Form.SuitMax[s][su];
    std::string& entry = end == RangeEnd::Min ? min : max;
    // A blank maximum is no limit: there is nothing for the minimum to pass.
    if (end == RangeEnd::Max && IsBlank(entry)) return;
    int value = LengthOf(entry, 0);
    if (value > MaxLength) {
        prompts_.Message(SuitTooLongMessage, MessageKind::Information);
        entry = std::to_string(MaxLength);
        value = MaxLength;
    }
    if (end == RangeEnd::Max) {
        const int least = ParseNumber(min); // 99: blank, no limit
        if (least != 99 && value < least) {
            prompts_.Message(MaxSuitBelowMinMessage, MessageKind::Information);
            min = std::to_string(value);
        }
    } else if (ParseNumber(max) < value) {
        prompts_.Message(MinSuitAboveMaxMessage, MessageKind::Information);
        max = std::to_string(value);
    }
}

} // namespace tw::deal
