/*
 * Splits a hand file's bytes into lines without copying them, and packs each line's place into one
 * 64-bit entry. Assign starts from Clear, finds the line ends and the lines worth classifying, and
 * notes whether the bytes are in written form. Later edits append their text to a second buffer
 * through Added and change only the entries. The marks keep the line numbers Assign gave them, as
 * edits do not renumber them.
 */
#include "deal/HandFileLines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tw::deal {

namespace {

bool IsDealWord(const char* p) {
    auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
    return up(p[0]) == 'D' && up(p[1]) == 'E' && up(p[2]) == 'A' && up(p[3]) == 'L';
}

} // namespace

void HandFileLines::Clear() {
    base_ = FileBytes();
    added_.clear();
    at_.clear();
    marks_.clear();
    // Starts true because Assign only ever turns it off, at the first departure it meets.
    writtenForm_ = true;
}

// One pass over the bytes, sixteen at a time, finds the line ends and the
// colons after a "DEAL"; each line is looked at only while it is at hand.
void HandFileLines::Assign(FileBytes bytes, Classify classify) {
    Clear();
    base_ = std::move(bytes);
    const std::string_view text = base_.View();
    const char* const all = text.data();
    const std::size_t size = text.size();
    std::size_t lineStart = 0;
    if (text.starts_with("\xEF\xBB\xBF")) {
        lineStart = 3;
        writtenForm_ = false;
    }
    std::size_t crs = 0;
    bool mentions = false;
    auto endLine = [&](std::size_t end, bool lf) {
        std::size_t stop = end;
        while (stop > lineStart && all[stop - 1] == '\r')
            --stop;
        // end - stop is the number of CRs stripped: "ab\r\n" gives 1 and passes, "ab\n" gives 0
        // and "ab\r\r\n" 2.
        if (!lf || end - stop != 1) writtenForm_ = false;
        if (stop - lineStart > LengthMask) throw std::length_error("a hand file line is too long");
        const int index = Count();
        at_.push_back((static_cast<std::uint64_t>(lineStart) << LengthBits) | (stop - lineStart));
        std::size_t first = lineStart;
        while (first < stop && all[first] == ' ')
            ++first;
        if (mentions || (first < stop && (all[first] == 'T' || all[first] == 't')))
            if (std::uint8_t kind = classify(text.substr(lineStart, stop - lineStart)))
                marks_.push_back({index, kind});
        mentions = false;
        lineStart = end + 1;
    };
    auto colonAt = [&](std::size_t at) {
        // The bound keeps the four letters within the current line, and the read within the
        // buffer.
        if (at >= lineStart + 4 && IsDealWord(all + at - 4)) mentions = true;
    };
    std::size_t at = lineStart;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), colon = _mm_set1_epi8(':'), cr = _mm_set1_epi8('\r');
    // The CRs are counted per byte lane, and the lanes summed before any
    // of them can overflow.
    __m128i crLanes = _mm_setzero_si128();
    int blocks = 0;
    auto sumLanes = [&] {
        const __m128i sums = _mm_sad_epu8(crLanes, _mm_setzero_si128());
        crs += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        crLanes = _mm_setzero_si128();
        blocks = 0;
    };
    for (; at + 16 <= size; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(all + at));
        const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const unsigned colons = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, colon)));
        // A match is 0xFF, that is -1, so subtracting it adds one to its lane.
        crLanes = _mm_sub_epi8(crLanes, _mm_cmpeq_epi8(v, cr));
        if (++blocks == 255) sumLanes();
        // Lowest bit first keeps file order: with an LF at bit 3 and a colon at bit 9, the line
        // ends before the colon is tested against the new lineStart.
        for (unsigned both = lfs | colons; both; both &= both - 1) {
            const int bit = std::countr_zero(both);
            if (lfs >> bit & 1u)
                endLine(at + static_cast<std::size_t>(bit), true);
            else
                colonAt(at + static_cast<std::size_t>(bit));
        }
    }
    sumLanes();
#endif
    for (; at < size; ++at) {
        if (all[at] == '\r') ++crs;
        if (all[at] == '\n')
            endLine(at, true);
        else if (all[at] == ':')
            colonAt(at);
    }
    // Text after the last LF is a line too; a file ending in LF gets no empty one.
    if (lineStart < size) endLine(size, false);
    // One CR per line, at its end, and no other.
    if (crs != at_.size()) writtenForm_ = false;
}

std::uint64_t HandFileLines::Added(std::string_view text) {
    if (text.size() > LengthMask) throw std::length_error("a hand file line is too long");
    // An offset, unlike a pointer, stays right when added_ reallocates; views handed out earlier
    // may not. With 10 bytes held, a 5-byte text gets offset 10, length 5.
    const std::uint64_t offset = added_.size();
    added_ += text;
    return (std::uint64_t{1} << 63) | (offset << LengthBits) | text.size();
}

void HandFileLines::Set(int index, std::string_view text) {
    // The replaced text stays in its buffer until Clear.
    at_[static_cast<std::size_t>(index)] = Added(text);
}

void HandFileLines::Insert(int index, std::string_view text) {
    at_.insert(at_.begin() + index, Added(text));
}

void HandFileLines::PushBack(std::string_view text) {
    at_.push_back(Added(text));
}

} // namespace tw::deal
