#pragma once
// The lines of an open hand file, held compactly: the file's bytes as read,
// in memory of the program's own, and for each line where its text lies in
// them. Lines written since the file was read go to a second buffer. A hand
// file of 100,000 deals is thus held in little more than its own size.
#include "deal/ProgramFolder.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {

class HandFileLines {
public:
    // What a line is to the index of deals and tables: 0 nothing; other
    // values are the caller's own.
    using Classify = std::uint8_t (*)(std::string_view line);
    struct Mark {
        int Line;
        std::uint8_t Kind;
    };

    // Takes the bytes of a text file and splits them into lines as
    // SplitTextLines does. `classify` is asked about every line whose first
    // letter after blanks is a "T" or that holds "DEAL:" (in any case), and
    // the lines it gives a kind are kept, in order, as Marks().
    void Assign(FileBytes bytes, Classify classify);
    void Clear();

    int Count() const { return static_cast<int>(at_.size()); }
    std::string_view operator[](int index) const {
        const std::uint64_t at = at_[static_cast<std::size_t>(index)];
        const char* buffer = (at >> 63) ? added_.data() : base_.View().data();
        return std::string_view(buffer + ((at >> LengthBits) & OffsetMask), at & LengthMask);
    }

    void Set(int index, std::string_view text);
    void Insert(int index, std::string_view text);
    void PushBack(std::string_view text);
    // Whether the bytes assigned were exactly what writing the lines with
    // CR LF ends gives: no byte-order mark, every line ended by one CR and
    // one LF and holding no other CR.
    bool AssignedInWrittenForm() const { return writtenForm_; }
    const std::vector<Mark>& Marks() const { return marks_; }

private:
    static constexpr int LengthBits = 28;
    static constexpr std::uint64_t LengthMask = (std::uint64_t{1} << LengthBits) - 1;
    static constexpr std::uint64_t OffsetMask = (std::uint64_t{1} << 35) - 1;
    std::uint64_t Added(std::string_view text);

    FileBytes base_;    // the file as read
    std::string added_; // the lines written since
    // Per line: the top bit for the added buffer, 35 bits of offset, 28 of
    // length. A deque, so that lines added to a long file never move the
    // others.
    std::deque<std::uint64_t> at_;
    bool writtenForm_ = true;
    std::vector<Mark> marks_;
};

} // namespace tw::deal
