#pragma once
// One side's convention values: the lines code "=" value built from the
// side's convention card, with an index by code so that the engines' many
// queries cost a lookup rather than a walk through some hundreds of lines.
//
// Codes match without regard to case and the first line of a code wins; a
// query counts only the first four characters of the code it asks for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

class ConventionList {
public:
    ConventionList() = default;
    explicit ConventionList(std::vector<std::string> lines) { Assign(std::move(lines)); }

    void Clear();
    // Appends the line code + "=" + value.
    void Add(std::string_view code, std::string_view value);
    // Appends one line as it stands ("CODE=value"); a line without "=" is
    // kept but names no code.
    void AddLine(std::string line);
    // Replaces every line.
    void Assign(std::vector<std::string> lines);

    const std::vector<std::string>& Lines() const { return lines_; }
    std::size_t Count() const { return lines_.size(); }

    // The value (text after the first "=") of the first line whose code
    // matches the first four characters of `code`; nothing when no line does.
    // The view is valid until the list changes.
    std::optional<std::string_view> Find(std::string_view code) const;
    // As Find, with the empty text when no line matches.
    std::string_view Value(std::string_view code) const;

    friend bool operator==(const ConventionList& a, const ConventionList& b) {
        return a.lines_ == b.lines_;
    }

private:
    // A code of up to four characters, upper-cased, packed with its length into one word;
    // longer codes never match a query and are not indexed.
    static std::optional<std::uint64_t> Key(std::string_view code);
    void Index(std::size_t line);

    std::vector<std::string> lines_;
    std::unordered_map<std::uint64_t, std::uint32_t> index_; // key -> line number
};

// The number items of a convention card, with the numbers they can mean: the
// point ranges (a stem with "L" for the low end and "H" for the high end, 0
// to 40 points) and which card of a long suit is led ("CLU", "CLV": 1 to 3).
// `code` is upper case. False for any other code.
bool ConventionNumberRange(std::string_view code, std::int32_t& low, std::int32_t& high);

} // namespace tw
