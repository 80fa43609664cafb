/*
 * Turns a record of intended work into text and back, and writes and reads such records on disk so
 * that a change cut short can be recognised. Writing goes from IntentRecordText through
 * WriteFileDurably to a sync of the folder. Reading goes from ReadIntentRecord to
 * ParseIntentRecord, which picks a parser by the key at the front of the text. The three parsers
 * fill the caller's record only once the hash or digest has matched, so a refused text leaves it
 * as it was.
 */
#include "deal/IntentRecord.h"

#include "deal/ProgramFolder.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>

namespace tw::deal {

namespace fs = std::filesystem;

namespace {

// The key ends with a blank, so the kind follows it directly.
constexpr std::string_view RecordKey = "Trickworth record 1 ";
// The forms of the records an earlier build wrote.
constexpr std::string_view EarlierAppendKey = "Trickworth append 2 ";
// This key is a whole line with its line end, so the first line of the rotation starts right after
// it.
constexpr std::string_view EarlierRotationKey = "Trickworth rotation 1\n";

// The digest is compared as decimal text. The writer and the readers share this function, so a
// change here makes records already on disk unreadable.
std::string DigestText(std::string_view bytes) {
    ByteDigest digest;
    digest.Add(bytes);
    return std::to_string(digest.Value());
}

// Reads a whole number and the blank after it (or the line end, with
// `last`) from the front of `text`.
bool TakeNumber(std::string_view& text, std::size_t& value, bool last = false) {
    // A number too large for size_t sets ec and is refused. From "3 120\n" the first call yields 3
    // and leaves "120\n". A refused call leaves the text where it was.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() + text.size() || *end != (last ? '\n' : ' '))
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

// The append's record as an earlier build wrote it: one line of numbers,
// the hash of that line, then the old bytes.
bool ParseEarlierAppend(std::string_view text, IntentRecord& record) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, newline);
    // The hash follows the last blank of the line and covers what stands before that blank. The
    // key itself ends with a blank, so a last blank inside the key means there are no numbers, and
    // refusing it keeps the length taken below from wrapping round.
    const std::size_t last = line.rfind(' ');
    if (last == std::string_view::npos || last < EarlierAppendKey.size()) return false;
    const std::string_view check = line.substr(last + 1);
    std::uint64_t hash = 0;
    const auto [end, ec] = std::from_chars(check.data(), check.data() + check.size(), hash);
    if (ec != std::errc() || end != check.data() + check.size() ||
        hash != Fnv1a(line.substr(0, last)))
        return false;
    record.Kind = AppendRecordKind;
    record.Lines = {
        std::string(line.substr(EarlierAppendKey.size(), last - EarlierAppendKey.size()))};
    record.Bytes = std::string(text.substr(newline + 1));
    record.Earlier = true;
    return true;
}

// The rotation's record as an earlier build wrote it: its lines, then the
// digest of all before it.
bool ParseEarlierRotation(std::string_view text, IntentRecord& record) {
    // The size test keeps size() - 2 from wrapping. The search starts there to step over the final
    // line end: in "AB\nCD\n" it finds position 2, so the body is "AB\n" and the digest text is
    // "CD".
    if (!text.ends_with('\n') || text.size() < 2) return false;
    const std::size_t last = text.rfind('\n', text.size() - 2);
    if (last == std::string_view::npos) return false;
    const std::string_view body = text.substr(0, last + 1);
    if (DigestText(body) != text.substr(last + 1, text.size() - last - 2)) return false;
    record.Kind = RotationRecordKind;
    record.Lines.clear();
    // The body ends with a line end, so each find succeeds. A body that is just the key gives no
    // lines.
    for (std::size_t at = EarlierRotationKey.size(); at < body.size();) {
        const std::size_t end = body.find('\n', at);
        record.Lines.emplace_back(body.substr(at, end - at));
        at = end + 1;
    }
    record.Bytes.clear();
    record.Earlier = true;
    return true;
}

} // namespace

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // The bytes are read as unsigned, so one above 0x7F is not sign-extended into the high bits of
    // the hash. The multiplication wraps modulo 2^64, as FNV-1a expects.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// For "New Hands.zkf" and "rotate" this gives ".New Hands.zkf-rotate" in the same folder.
fs::path HiddenBeside(const fs::path& file, std::string_view what) {
    return file.parent_path() / ("." + file.filename().string() + "-" + std::string(what));
}

bool IsHiddenBesideHandFile(std::string_view name, std::string_view what) {
    const std::string tail = ".zkf-" + std::string(what);
    // At least one character must stand between the leading dot and the tail: ".zkf-new" is 8
    // long, so a name needs 10 or more.
    if (name.size() <= 1 + tail.size() || name[0] != '.') return false;
    const std::string_view end = name.substr(name.size() - tail.size());
    // Setting bit 0x20 on both sides makes ASCII letters compare without regard to case.
    for (std::size_t i = 0; i < tail.size(); ++i)
        if ((end[i] | 0x20) != (tail[i] | 0x20)) return false;
    return true;
}

// Kind "append" with the line "12 34" and the bytes "ab" gives "Trickworth record 1 append 1 2\n12
// 34\nab", then the digest and a line end. The lines are split again at line ends, so one inside a
// line would break the count.
std::string IntentRecordText(const IntentRecord& record) {
    std::string text = std::string(RecordKey) + record.Kind + " " +
                       std::to_string(record.Lines.size()) + " " +
                       std::to_string(record.Bytes.size()) + "\n";
    for (const std::string& line : record.Lines)
        text += line + "\n";
    text += record.Bytes;
    return text + DigestText(text) + "\n";
}

bool ParseIntentRecord(std::string_view text, IntentRecord& record) {
    if (text.starts_with(EarlierAppendKey)) return ParseEarlierAppend(text, record);
    if (text.starts_with(EarlierRotationKey)) return ParseEarlierRotation(text, record);
    if (!text.starts_with(RecordKey)) return false;
    std::string_view rest = text.substr(RecordKey.size());
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return false;
    IntentRecord read;
    read.Kind = std::string(rest.substr(0, blank));
    rest.remove_prefix(blank + 1);
    std::size_t lines = 0, bytes = 0;
    if (!TakeNumber(rest, lines) || !TakeNumber(rest, bytes, true)) return false;
    for (std::size_t k = 0; k < lines; ++k) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return false;
        read.Lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // The bytes are taken by count, not searched for an end, so they may hold line ends
    // themselves.
    if (rest.size() < bytes) return false;
    read.Bytes = std::string(rest.substr(0, bytes));
    rest.remove_prefix(bytes);
    // What is left must be exactly the digest of everything before it and one line end. Extra text
    // after a record makes it fail too.
    const std::size_t digested = text.size() - rest.size();
    if (!rest.ends_with('\n') ||
        rest.substr(0, rest.size() - 1) != DigestText(text.substr(0, digested)))
        return false;
    record = std::move(read);
    return true;
}

bool WriteFileDurably(FileSystem& files, const fs::path& path, std::string_view bytes) {
    const int fd = files.Open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    // The reason told is the first failing step's.
    int why = 0;
    for (std::string_view left = bytes; why == 0 && !left.empty();) {
        // WriteAt may take fewer bytes than asked, so the offset is worked out from what is left.
        // After EINTR nothing has been removed, and the same bytes are tried again.
        const ssize_t n = files.WriteAt(fd, left.data(), left.size(),
                                        static_cast<off_t>(bytes.size() - left.size()));
        if (n >= 0)
            left.remove_prefix(static_cast<std::size_t>(n));
        else if (errno != EINTR)
            why = errno;
    }
    if (why == 0 && files.Sync(fd) != 0) why = errno;
    // The file is closed even after a failed step, but a failing close does not replace an earlier
    // reason. errno is set last because the close may have changed it.
    if (files.Close(fd) != 0 && why == 0) why = errno;
    errno = why;
    return why == 0;
}

bool WriteIntentRecord(FileSystem& files, const fs::path& path, const IntentRecord& record) {
    if (!WriteFileDurably(files, path, IntentRecordText(record))) return false;
    // A path without a folder part lies in the current folder, which needs a name to be synced.
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    SyncFolder(files, folder);
    return true;
}

RecordFound ReadIntentRecord(FileSystem& files, const fs::path& path, std::string_view kind,
                             IntentRecord& record, std::string* reason, std::size_t maxBytes) {
    std::string text, error;
    if (!ReadFile(files, path, text, &error, maxBytes)) {
        // errno is looked at straight after the failed read, before another call can change it.
        if (NothingThere(errno)) return RecordFound::None;
        if (reason) *reason = ReasonOf(error);
        return RecordFound::Unreadable;
    }
    // The kind is compared after parsing, so a sound record of another kind gives NotWhole
    // although the caller's record has been filled with it.
    if (!ParseIntentRecord(text, record) || record.Kind != kind) return RecordFound::NotWhole;
    return RecordFound::Whole;
}

} // namespace tw::deal
