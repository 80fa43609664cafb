/*
 * Answers questions about convention values kept as code=value lines. ConventionList holds the
 * lines and an index from packed code to line number, and its changing methods keep the two in
 * step. DealState's queries read the list that Conventions() returns, cut codes to four characters
 * and treat a missing code like an empty value.
 */
#include "deal/ConventionQueries.h"

#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Prompts.h"

#include <algorithm>

namespace tw {

// --- ConventionList ----------------------------------------------------------

std::optional<std::uint64_t> ConventionList::Key(std::string_view code) {
    if (code.size() > 4) return std::nullopt;
    std::uint64_t key = code.size(); // the length keeps "A" apart from "\0A"
    for (char c : code) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 'a' + 'A');
        // Packs one byte per character behind the length: "ab" starts as 2 and ends as 0x24142.
        // Four characters need at most 35 bits.
        key = key << 8 | u;
    }
    return key;
}

void ConventionList::Index(std::size_t line) {
    const std::string& text = lines_[line];
    auto eq = text.find('=');
    // A line without "=" stays in the list but cannot be looked up.
    if (eq == std::string::npos) return;
    auto key = Key(std::string_view(text).substr(0, eq));
    if (key) index_.try_emplace(*key, static_cast<std::uint32_t>(line)); // first line wins
}

void ConventionList::Clear() {
    lines_.clear();
    index_.clear();
}

void ConventionList::Add(std::string_view code, std::string_view value) {
    std::string line(code);
    line += '=';
    line += value;
    AddLine(std::move(line));
}

void ConventionList::AddLine(std::string line) {
    lines_.push_back(std::move(line));
    Index(lines_.size() - 1);
}

void ConventionList::Assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    index_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        Index(i);
}

std::optional<std::string_view> ConventionList::Find(std::string_view code) const {
    // The cut to four characters guarantees a key, so the dereference below needs no test.
    auto key = Key(code.substr(0, 4));
    auto it = index_.find(*key);
    if (it == index_.end()) return std::nullopt;
    std::string_view line = lines_[it->second];
    // The view points into the stored line and lasts only until the list changes.
    return line.substr(line.find('=') + 1);
}

std::string_view ConventionList::Value(std::string_view code) const {
    return Find(code).value_or(std::string_view());
}

bool ConventionNumberRange(std::string_view code, std::int32_t& low, std::int32_t& high) {
    static constexpr std::string_view PointStems[] = {"1NA", "1NB", "2N",  "3N",  "2CH", "2DH",
                                                      "2HH", "2SH", "C1N", "C2N", "C3N", "M2N",
                                                      "M3N", "O2N", "02N", "SOC"};
    if (code == "CLU" || code == "CLV") {
        low = 1;
        high = 3;
        return true;
    }
    // The stems are upper case, so the caller must convert first. "1NAL" has the stem "1NA" and
    // gets 0 to 40; on false, low and high stay untouched.
    if (code.size() < 2 || (code.back() != 'L' && code.back() != 'H')) return false;
    const std::string_view stem = code.substr(0, code.size() - 1);
    for (std::string_view p : PointStems)
        if (stem == p) {
            low = 0;
            high = 40;
            return true;
        }
    return false;
}

// --- Queries over the list in force -----------------------------------------

bool DealState::ConventionIs(std::string_view code, std::string_view value) {
    code = code.substr(0, 4);
    std::string_view v = Conventions().Value(code).substr(0, 6);
    // Remembering the last code stops repeated prompts for it, but two missing codes asked in turn
    // prompt each time.
    if (v.empty() && DeveloperMode && code != LastMissingCode) {
        if (Prompter) Prompter->Message("Convention " + std::string(code) + " not found!");
        LastMissingCode = std::string(code);
    }
    return v == value.substr(0, 6);
}

bool DealState::ConventionOn(std::string_view code) {
    return ConventionIs(code, "X");
}

// A number item's value is held to the numbers the item can mean, whatever
// list it comes from, so that the engines' arithmetic on it cannot overflow.
std::int32_t DealState::ConventionInt(std::string_view code) const {
    code = code.substr(0, 4);
    std::string_view v = Conventions().Value(code);
    // Returns before the limits apply, so a missing "CLU" gives 0 although its range starts at 1.
    if (v.empty()) return 0;
    std::int32_t n = 0;
    try {
        n = TextToInt(v);
    } catch (const ConversionError&) {
        return 0;
    }
    std::int32_t low = 0, high = 0;
    // A "1NAH" value of 55 becomes 40.
    if (ConventionNumberRange(UpperAscii(code), low, high)) n = std::clamp(n, low, high);
    return n;
}

void DealState::ConventionRange(std::string_view code, std::int32_t& low,
                                std::int32_t& high) const {
    // The stem may have at most three characters, or ConventionInt's cut would drop the added
    // letter.
    std::string c(code);
    low = ConventionInt(c + "L");
    // Keeps low <= high: a low of 15 with no high value gives 15 to 15.
    high = MaxOf(low, ConventionInt(c + "H"));
}

bool DealState::UseSecondRoundControls() {
    return ConventionOn("CTL2");
}

} // namespace tw
