#pragma once
// The text rules the parts of the hand file object share: letters compared
// without regard to case, blanks, numbers and player entries as the format
// writes them, the doctype line, the bounds of a table's results, a deal's
// tables, and the list of boards a message names.
#include "deal/Codes.h"
#include "deal/HandFile.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::deal::handfile {

// Reads the file at `path` a piece at a time, never whole: `each` is given
// every line that begins with "DEAL: ". False when it cannot be read, with
// *error as ReadFileInPieces gives it (empty: no regular file there).
bool ReadDealLines(FileSystem& files, const std::filesystem::path& path,
                   const std::function<void(std::string_view)>& each, std::string* error = nullptr);

constexpr std::string_view SeatOrder = "NESW";

inline char Upper(char c) {
    return static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0));
}

inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

inline std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.substr(i);
}

// Lines as the file writes them: `first`, then each of `count` lines
// (line(0) .. line(count - 1)) followed by CR LF.
template <typename LineAt>
std::string JoinedLines(std::size_t count, LineAt line, std::string_view first = {}) {
    std::size_t size = first.size();
    for (std::size_t i = 0; i < count; ++i)
        size += std::string_view(line(i)).size() + 2;
    std::string out;
    out.reserve(size);
    out += first;
    for (std::size_t i = 0; i < count; ++i) {
        out += line(i);
        out += "\r\n";
    }
    return out;
}

inline std::string_view DropTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Pads with blanks or cuts to exactly `width` characters.
inline std::string Fit(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The whole number at the start of the text (after blanks), with its sign;
// 0 when there is none. False when it is a number outside lo..hi: a value
// no bridge result can have.
inline bool LeadingInt(std::string_view text, std::int32_t lo, std::int32_t hi,
                       std::int32_t& value) {
    value = 0;
    text = SkipBlanks(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text[0] == '+') ++first;
    std::int64_t read = 0;
    auto [ptr, ec] = std::from_chars(first, last, read);
    (void)ptr;
    if (ec == std::errc::invalid_argument) return true;
    if (ec != std::errc() || read < lo || read > hi) return false;
    value = static_cast<std::int32_t>(read);
    return true;
}

inline int SeatIndex(char c) {
    auto k = SeatOrder.find(Upper(c));
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

// A player entry of a Players record: the seat letter, and the name from its
// third character on, leading blanks removed, cut to the longest name a
// table holds. False when the entry begins with no seat letter.
inline bool ReadPlayerEntryText(std::string_view text, int& seat, std::string_view& name) {
    text = SkipBlanks(text);
    seat = text.empty() ? -1 : SeatIndex(text[0]);
    if (seat < 0) return false;
    name = SkipBlanks(text.size() > 2 ? text.substr(2) : std::string_view{})
               .substr(0, PlayerNameLength);
    return true;
}

inline bool DoctypeOk(std::string_view firstLine) {
    std::string up = UpperAscii(firstLine);
    return up.find("DOCTYPE:") != std::string::npos && up.find("ZKF") != std::string::npos;
}

// The bounds of what a table's result can be: 13 tricks; a score, even
// redoubled with honours and the rubber bonus, well within 25000 points;
// cross-IMPs and matchpoints within 10000 however many tables a deal has.
constexpr std::int32_t MostTricks = 13;
constexpr std::int32_t LargestScore = 25000;
constexpr double LargestResult = 10000;
constexpr std::int32_t LargestRubberValue = 1000000;

// Calls `each` with every line of a hand file's text that begins with
// "DEAL: " (its line end left out), and whether it is the text's first
// line; the other lines are passed over unread.
template <typename Each> void ForEachDealLine(std::string_view text, Each each) {
    for (std::size_t at = text.starts_with("DEAL: ") ? 0 : text.find("\nDEAL: ");
         at != std::string_view::npos; at = text.find("\nDEAL: ", at)) {
        if (text[at] == '\n') ++at;
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        each(line, at == 0);
        at = end;
    }
}

// The tables of a deal's block, each from its Table line on.
std::vector<std::vector<std::string>> TablesOf(const std::vector<std::string>& block);

// Boards and tables in a line, as a message names them: (number, 0) a whole
// board, (number, k) k tables of a board ("boards 28 to 35 and 40", "23
// boards from 3 to 90", "board 4 and 2 tables of board 14").
std::string WrittenBackList(std::vector<std::pair<int, int>> back);

// Prompts that show nothing: a file another program wrote is looked over
// without a box for each of its faults (they are reported when its deals
// are read).
class QuietPrompts final : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

} // namespace tw::deal::handfile
