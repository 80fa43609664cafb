#pragma once
// Appending to a file so that a save killed or failing at any point leaves
// the file reading as before or as after, never half.
//
// Before the new bytes go to the end of the file, an intent record is
// written and synced beside it ("." + the file's name + "-append"): which
// file (device and inode), its size before and after, a hash of the bytes
// just before the append and one of the bytes appended. The bytes are then
// written and synced, and the record removed. A reader that finds a record
// whose file is the one it read, and whose appended bytes are not all there
// as hashed, cuts them off: a torn tail reads as absent. A failing write
// cuts the file back to its size before and removes the record.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::deal {

// Which file, by device and inode, and its size.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file at `path` as it is now; false when it cannot be looked at.
bool IdentifyFile(const std::filesystem::path& path, FileIdentity& identity);

// Where an append is stopped, for tests: before its intent record, while its
// bytes are written (after `DataBytes` of them), before its sync, or before
// its record is removed; either as a failing write (cleaned up and
// reported, as a real failure is) or as a kill (everything left as it is).
enum class AppendStage { Intent, Data, Sync, Finish };
struct AppendStop {
    AppendStage Stage = AppendStage::Intent;
    bool Killed = false;
    std::size_t DataBytes = 0;
};

// The intent record of `path`, beside it in the same folder.
std::filesystem::path AppendIntentPath(const std::filesystem::path& path);

enum class AppendResult { Appended, FileChanged, Failed };

// Appends `tail` to the file at `path`, which must still be `expected`
// (FileChanged, writing nothing, when it is not). Failed with the reason in
// *error when a write fails; the file is then cut back to its size before.
AppendResult AppendFileDurably(const std::filesystem::path& path, const FileIdentity& expected,
                               std::string_view tail, std::string* error,
                               const AppendStop* stop = nullptr);

// Of `bytes`, just read from `path`: when an append to it was cut short,
// gives in *keep how many bytes come before the torn tail and returns
// true. An intent record that does not belong to the file as read, or whose
// append is whole, is removed.
bool FindTornAppend(const std::filesystem::path& path, std::string_view bytes, std::size_t* keep);

// Removes the intent record of `path`, if any (after the file was replaced whole).
void RemoveAppendIntent(const std::filesystem::path& path);

} // namespace tw::deal
