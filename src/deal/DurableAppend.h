#pragma once
// Adding to the end of a file, or replacing its last part, so that a save
// killed or failing at any point leaves the file reading as before or as
// after, never half, and so that no save writes a hole or over another
// program's bytes.
//
// New bytes at the end are written with O_APPEND: wherever the file's end
// has got to by then (another program appending at the same moment, or
// cutting the file short), they go there and nowhere else. A last part
// written again has its bytes over the old ones written in their place and
// the rest appended. A save checks the open file and the path (the same
// file, the same size as expected; just before the write, the same
// permissions too) before it starts, just before its write and just after
// it; when either has moved, it says where its bytes went, and its caller
// starts again from the file as it now is.
//
// Before the new bytes go to the file, an intent record is written and
// synced beside it ("." + the file's name + "-append"): which file (device
// and inode), its size before and after, where the new bytes begin, a hash
// of the bytes just before that point and one of the new bytes, and the old
// bytes they replace, if any. The new bytes are then written and synced,
// and the record removed. A reader that finds a record whose file is the
// one it read, and whose new bytes are not all there as hashed, reads the
// file as it was before: a torn tail reads as absent. A failing write puts
// the file back as it was and removes the record.
#include "deal/ProgramFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::deal {

// The intent record of `path`, beside it in the same folder.
std::filesystem::path AppendIntentPath(const std::filesystem::path& path);

enum class AppendResult { Appended, FileChanged, Moved, Failed };

// Where a save's new bytes went when the file moved under its write: the
// first `InPlace` of them over the old ones, from where the save began, the
// rest (`Length`) appended from `At`; `Holed` when the bytes before the
// place were no longer the file's (it was cut short under the write).
struct WrittenAt {
    std::uint64_t At = 0;
    std::uint64_t Length = 0;
    std::uint64_t InPlace = 0;
    bool Holed = false;
};

// Replaces the bytes of the file at `path` from byte `from` on (its size:
// an append) by `tail`. The file must still be `expected` (FileChanged,
// writing nothing, when it is not, before the write or just before it).
// Moved when the file or the path moved while the bytes were written:
// *moved says where they went, and the intent record is gone. Failed with
// the reason in *error when the file, still the one expected, cannot be
// opened for writing, or when a write fails; the file is then put back as
// it was. *after, when given, is the file as the write (or the putting
// back) left it, by its descriptor. *failure, when given, is the error
// number of the first step that failed (not of the cleaning up after it),
// as *error names it.
AppendResult ReplaceFileTail(FileSystem& files, const std::filesystem::path& path,
                             const FileIdentity& expected, std::uint64_t from,
                             std::string_view tail, std::string* error,
                             FileIdentity* after = nullptr, WrittenAt* moved = nullptr,
                             int* failure = nullptr);

// What a save cut short leaves to undo in the bytes just read from a file:
// keep the first `Keep` bytes and put `Restore` after them.
struct TornTail {
    std::size_t Keep = 0;
    std::string Restore;
};

// Of `bytes`, just read from `path`: true, with what to undo, when a save
// to it was cut short. An intent record that does not belong to the file
// as read, or whose save is whole, is removed. False with the system's
// reason in *error when the record is there but could not be read, or the
// file could not be looked at: the bytes are then not known to be the
// file's (empty *error: no save was cut short).
bool FindTornTail(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
                  TornTail& torn, std::string* error = nullptr);

// Removes the intent record of `path`, if any (after the file was replaced whole).
void RemoveAppendIntent(FileSystem& files, const std::filesystem::path& path);

// Puts right on disk a file a save was cut short in, for a file no save
// opens again (a reader of it undoes the torn tail only in what it reads):
// the file is written as it reads, the torn tail undone, while it is still
// the file read, and the record is removed. Nothing for a read-only file,
// which is left as it is, nor while another program holds the file's lock,
// nor when it cannot be done; the record then stays for the next reader.
void PutRightCutShortSave(FileSystem& files, const std::filesystem::path& path);

} // namespace tw::deal
