#pragma once
// The records of intent a change of the hand files writes beside them, and
// the names of every hidden file beside a hand file.
//
// A change made in more than one step (an append: its new bytes written,
// then synced; a new "New Hands.zkf" begun at board 1: several renames)
// first writes and syncs a record of what it is about to do beside the
// file, and removes it once the change is whole, so that the next reader
// of a change cut short (a kill, a crash) finds the record and puts the
// change right. Every record has one form: a first line with its kind,
// how many lines it holds and how many bytes it carries; those lines; the
// bytes as they are; and a digest of all of that, so that a record cut
// short, or written by something else, reads as no record at all. The
// forms an earlier build wrote ("Trickworth append 2", "Trickworth rotation
// 1") are read too, as the same records: a change such a build left cut
// short is put right as it meant.
//
// The hidden files beside a hand file are named one way: "." + the file's
// name + "-" + what the file is: "append" (the record of an append),
// "rotate" (the record of a new "New Hands.zkf", beside it), "new" (a new
// text of the file, to be renamed over it), "old" (the file moved aside).
#include "deal/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {

inline constexpr std::string_view AppendRecordKind = "append";
inline constexpr std::string_view RotationRecordKind = "rotate";
inline constexpr std::string_view NewTextKind = "new";
inline constexpr std::string_view MovedAsideKind = "old";

// The hidden file of kind `what` beside `file`, in the same folder.
std::filesystem::path HiddenBeside(const std::filesystem::path& file, std::string_view what);
// Whether `name` is the name of a hidden file of kind `what` beside a
// hand file (a ".zkf" file, without regard to case).
bool IsHiddenBesideHandFile(std::string_view name, std::string_view what);

struct IntentRecord {
    std::string Kind;
    std::vector<std::string> Lines; // none holds a line end
    std::string Bytes;              // carried as they are
    // Read in the form an earlier build wrote, which says less (see the
    // reader of each kind).
    bool Earlier = false;
};

std::string IntentRecordText(const IntentRecord& record);
// The record a text holds; false for one that is cut short, damaged or no
// record at all.
bool ParseIntentRecord(std::string_view text, IntentRecord& record);

// Writes `bytes` as the whole file at `path` (made, or emptied first;
// never through a symbolic link) and syncs it. False, with errno set by
// the step that failed, when any step fails.
bool WriteFileDurably(FileSystem& files, const std::filesystem::path& path, std::string_view bytes);
// Writes the record at `path` durably, its name in the folder too.
bool WriteIntentRecord(FileSystem& files, const std::filesystem::path& path,
                       const IntentRecord& record);

// What was found at a record's name: nothing, a record of the kind asked
// for (in *record), a text that is no such record, or a file that could
// not be read (the system's reason in *reason).
enum class RecordFound { None, Whole, NotWhole, Unreadable };
RecordFound ReadIntentRecord(FileSystem& files, const std::filesystem::path& path,
                             std::string_view kind, IntentRecord& record, std::string* reason,
                             std::size_t maxBytes);

// The FNV-1a hash of bytes, which the append's record keeps of the bytes
// around its new ones.
std::uint64_t Fnv1a(std::string_view bytes);

} // namespace tw::deal
