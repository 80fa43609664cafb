#include "deal/DurableAppend.h"

#include "deal/IntentRecord.h"
#include "deal/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tw::deal {

namespace fs = std::filesystem;

namespace {

// How many bytes before the append its record hashes: enough to tell the
// file it was made for from any other of the same name and size.
constexpr std::uint64_t AnchorBytes = 4096;
// The largest intent record: the old bytes a save replaces are at most the
// last deal's block.
constexpr std::size_t MaxIntentBytes = std::size_t{4} << 20;

struct Intent {
    FileIdentity Before;
    std::uint64_t From = 0; // where the new bytes begin
    std::uint64_t AfterSize = 0;
    std::uint64_t AnchorHash = 0;
    std::uint64_t TailHash = 0;
    std::uint64_t OldHash = 0;
    std::string Old; // the bytes from From to the old end
};

// One line of numbers, then the old bytes.
IntentRecord RecordOf(const Intent& in) {
    std::string line;
    for (std::uint64_t v : {in.Before.Device, in.Before.Inode, in.Before.Size, in.From,
                            in.AfterSize, in.AnchorHash, in.TailHash, in.OldHash})
        line += (line.empty() ? "" : " ") + std::to_string(v);
    return {std::string(AppendRecordKind), {line}, in.Old};
}

// The save a record tells of; false for one that tells of none whole.
bool ReadIntent(const IntentRecord& record, Intent& in) {
    if (record.Lines.size() != 1) return false;
    const std::string_view line = record.Lines[0];
    std::uint64_t* fields[] = {&in.Before.Device, &in.Before.Inode, &in.Before.Size, &in.From,
                               &in.AfterSize,     &in.AnchorHash,   &in.TailHash,    &in.OldHash};
    const char* at = line.data();
    const char* end = line.data() + line.size();
    for (std::uint64_t* f : fields) {
        if (f != fields[0] && (at >= end || *at++ != ' ')) return false;
        auto [q, e] = std::from_chars(at, end, *f);
        if (e != std::errc()) return false;
        at = q;
    }
    in.Old = record.Bytes;
    return at == end && in.From <= in.Before.Size && in.From <= in.AfterSize &&
           in.Old.size() == in.Before.Size - in.From && Fnv1a(in.Old) == in.OldHash;
}

void SetError(std::string* error, const std::string& what, const fs::path& path) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAllAt(FileSystem& files, int fd, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        ssize_t n = files.WriteAt(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool ReadAllAt(FileSystem& files, int fd, std::string& bytes, std::uint64_t offset) {
    std::size_t have = 0;
    while (have < bytes.size()) {
        ssize_t n = files.ReadAt(fd, bytes.data() + have, bytes.size() - have,
                                 static_cast<off_t>(offset + have));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        have += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the record and makes it, and its name in the folder, durable.
bool WriteIntent(FileSystem& files, const fs::path& path, const Intent& intent) {
    return WriteIntentRecord(files, AppendIntentPath(path), RecordOf(intent));
}

} // namespace

fs::path AppendIntentPath(const fs::path& path) {
    return HiddenBeside(path, AppendRecordKind);
}

void RemoveAppendIntent(FileSystem& files, const fs::path& path) {
    files.Unlink(AppendIntentPath(path));
}

namespace {

// Whether the file open on `fd` is still the one at `path`, `size` bytes
// long (at most `size` when not `exactly`).
bool StillTheFile(FileSystem& files, int fd, const fs::path& path, std::uint64_t size,
                  bool exactly = true, FileIdentity* opened = nullptr) {
    FileIdentity open, there;
    const bool still = IdentifyOpenFile(files, fd, open) &&
                       (exactly ? open.Size == size : open.Size <= size) &&
                       IdentifyFile(files, path, there) && there.Device == open.Device &&
                       there.Inode == open.Inode;
    if (opened) *opened = open;
    return still;
}

} // namespace

AppendResult ReplaceFileTail(FileSystem& files, const fs::path& path, const FileIdentity& expected,
                             std::uint64_t from, std::string_view tail, std::string* error,
                             FileIdentity* after, WrittenAt* moved, int* failure) {
    // The failure told is the first step's: the cleaning up after it (the
    // intent record removed, the file put back) sets errno of its own.
    auto failed = [&](int why, const char* what, const fs::path& at) {
        errno = why;
        SetError(error, what, at);
        if (failure) *failure = why;
    };
    if (from > expected.Size) return AppendResult::FileChanged;
    const bool append = from == expected.Size;
    int fd = OpenRegularFile(files, path, O_RDWR | O_NOFOLLOW);
    if (fd < 0) {
        // Still the file expected, it cannot be written (an append-only
        // file, a file system that refuses): a failure with its reason,
        // not another program's change, which every attempt would find.
        // A link put at the path, or the file made read-only, since it was
        // looked at is a change: the caller looks at the file again.
        const int why = errno;
        FileIdentity there;
        if (why == ELOOP || (why == EACCES && IsReadOnlyFile(files, path)) ||
            !IdentifyFile(files, path, there) || !there.SameContent(expected))
            return AppendResult::FileChanged;
        failed(why, "cannot open", path);
        if (after) *after = there;
        return AppendResult::Failed;
    }
    FileIdentity now;
    if (!IdentifyOpenFile(files, fd, now) || !now.SameContent(expected) ||
        !StillTheFile(files, fd, path, expected.Size)) {
        files.Close(fd);
        return AppendResult::FileChanged;
    }
    Intent intent;
    intent.Before = expected;
    intent.From = from;
    intent.AfterSize = from + tail.size();
    intent.TailHash = Fnv1a(tail);
    const std::uint64_t anchorFrom = from - std::min(from, AnchorBytes);
    std::string anchor(static_cast<std::size_t>(from - anchorFrom), '\0');
    intent.Old.assign(static_cast<std::size_t>(expected.Size - from), '\0');
    if (!ReadAllAt(files, fd, anchor, anchorFrom) || !ReadAllAt(files, fd, intent.Old, from)) {
        files.Close(fd);
        return AppendResult::FileChanged;
    }
    intent.AnchorHash = Fnv1a(anchor);
    intent.OldHash = Fnv1a(intent.Old);

    if (!WriteIntent(files, path, intent)) {
        // The record beside the file cannot be made (a folder this user
        // cannot write in): that is the reason, whatever its removal says.
        const int why = errno;
        RemoveAppendIntent(files, path);
        failed(why, "cannot write", AppendIntentPath(path));
        if (after && !IdentifyOpenFile(files, fd, *after)) *after = {};
        files.Close(fd);
        return AppendResult::Failed;
    }
    // Just before the write: the file must still be as expected, here and
    // at its name, with its permissions (not made read-only meanwhile), or
    // the save starts again from the file as it now is.
    FileIdentity justBefore;
    if (!StillTheFile(files, fd, path, expected.Size, true, &justBefore) ||
        justBefore.Mode != expected.Mode) {
        RemoveAppendIntent(files, path);
        files.Close(fd);
        return AppendResult::FileChanged;
    }
    // The bytes that replace the old ones are written in their place; what
    // goes beyond the old end is appended, so that it lands after anything
    // another program appended meanwhile, never over it.
    const std::size_t inPlace =
        static_cast<std::size_t>(std::min<std::uint64_t>(tail.size(), expected.Size - from));
    const std::string_view beyond = tail.substr(inPlace);
    std::uint64_t written = 0;
    // (A write at a place on a descriptor in append mode goes to the end.)
    const auto appendMode = [&files, fd](bool on) {
        const int flags = files.GetFlags(fd);
        return flags >= 0 && files.SetFlags(fd, on ? flags | O_APPEND : flags & ~O_APPEND) == 0;
    };
    // Where this save's `count` appended bytes end: the descriptor's offset;
    // should that look fail, the file's end, when the bytes just before it
    // are this save's (no answer, 0, when they are not or cannot be read).
    const auto appendedEnd = [&](std::uint64_t count) -> std::uint64_t {
        if (const off_t at = files.Seek(fd, 0, SEEK_CUR); at >= 0)
            return static_cast<std::uint64_t>(at);
        FileIdentity open;
        std::string there(static_cast<std::size_t>(count), '\0');
        return IdentifyOpenFile(files, fd, open) && open.Size >= count &&
                       ReadAllAt(files, fd, there, open.Size - count) &&
                       there == beyond.substr(0, static_cast<std::size_t>(count))
                   ? open.Size
                   : 0;
    };
    const bool ok =
        WriteAllAt(files, fd, tail.substr(0, inPlace), from) &&
        (beyond.empty() || (appendMode(true) && WriteAllBytes(files, fd, beyond, &written))) &&
        (intent.AfterSize >= expected.Size ||
         files.Truncate(fd, static_cast<off_t>(intent.AfterSize)) == 0) &&
        files.Sync(fd) == 0;
    if (!ok) {
        failed(errno, "cannot write", path);
        // The file goes back to what it was; only then is the record of no
        // more use. Should even that fail, the record stays and a reader
        // puts the old bytes back. Only this save's bytes are taken away:
        // what another program wrote meanwhile stays.
        bool putBack = false;
        // The failing sync may have dropped what was written: the file is
        // then as it was, and needs putting back no more than its record.
        FileIdentity was;
        std::string anchorThen(anchor.size(), '\0'), oldThen(intent.Old.size(), '\0');
        if (IdentifyOpenFile(files, fd, was) && was.Size == expected.Size &&
            ReadAllAt(files, fd, anchorThen, anchorFrom) && anchorThen == anchor &&
            ReadAllAt(files, fd, oldThen, from) && oldThen == intent.Old) {
            RemoveAppendIntent(files, path);
            putBack = true;
        } else if (!beyond.empty() && written > 0) {
            // Appended bytes come off only while they are the file's last.
            const std::uint64_t mine = appendedEnd(written);
            FileIdentity open;
            const bool last =
                mine >= written && IdentifyOpenFile(files, fd, open) && open.Size == mine;
            const bool cut = last && files.Truncate(fd, static_cast<off_t>(mine - written)) == 0 &&
                             appendMode(false);
            if (mine - std::min(mine, written) != from + inPlace) {
                // Another program's bytes stand where the record's would be
                // put back: it would take them away.
                RemoveAppendIntent(files, path);
            } else if (cut && WriteAllAt(files, fd, intent.Old, from) && files.Sync(fd) == 0) {
                RemoveAppendIntent(files, path);
                putBack = true;
            }
        } else if (StillTheFile(files, fd, path, std::max(intent.AfterSize, expected.Size),
                                false) &&
                   WriteAllAt(files, fd, intent.Old, from) &&
                   files.Truncate(fd, static_cast<off_t>(expected.Size)) == 0 &&
                   files.Sync(fd) == 0) {
            RemoveAppendIntent(files, path);
            putBack = true;
        }
        // The file as the restore left it: put back, it is as it was, of its
        // old size. Not put back (another program wrote after this save's
        // bytes, or cut the file), or changed since, it is not known here
        // ({}), and the caller reads it again as another program left it.
        if (after &&
            (!putBack || !IdentifyOpenFile(files, fd, *after) || after->Size != expected.Size))
            *after = {};
        files.Close(fd);
        return AppendResult::Failed;
    }
    // Just after the write: the new bytes where they were meant to go, the
    // file of the size they give it, still the file at its name, and the
    // bytes before them still those it held (a file cut short under a write
    // in place would be left with a hole).
    const std::uint64_t end = beyond.empty() ? intent.AfterSize : appendedEnd(beyond.size());
    // (A read that fails is tried once more before the bytes count as gone.)
    std::string anchorNow(anchor.size(), '\0');
    const bool holed = !append && ((!ReadAllAt(files, fd, anchorNow, anchorFrom) &&
                                    !ReadAllAt(files, fd, anchorNow, anchorFrom)) ||
                                   anchorNow != anchor);
    // The identity the save leaves is the one this check finds: a change
    // after it is another program's.
    FileIdentity left;
    if (end != intent.AfterSize || holed ||
        !StillTheFile(files, fd, path, intent.AfterSize, true, &left)) {
        // Written and synced, they need no record; where they went is for
        // the caller to see in the file as it now is.
        RemoveAppendIntent(files, path);
        if (moved)
            *moved = {end - std::min<std::uint64_t>(end, beyond.size()), beyond.size(), inPlace,
                      holed};
        files.Close(fd);
        return AppendResult::Moved;
    }
    if (after) *after = left;
    files.Close(fd);
    RemoveAppendIntent(files, path);
    return AppendResult::Appended;
}

bool FindTornTail(FileSystem& files, const fs::path& path, std::string_view bytes, TornTail& torn,
                  std::string* error) {
    const fs::path at = AppendIntentPath(path);
    // A record that is there but could not be read, or a file that could
    // not be looked at, tells nothing: the record is kept, and the bytes
    // are not known to be the file's. (What is no record a save writes, not
    // a file or too large, is none.)
    const auto unknown = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const FileLook there = LookAt(files, at, true);
    if (!there.Looked()) return unknown(std::strerror(there.Error));
    if (!there.IsFile() || there.Identity.Size > MaxIntentBytes) return false;
    IntentRecord record;
    std::string why;
    const RecordFound found =
        ReadIntentRecord(files, at, AppendRecordKind, record, &why, MaxIntentBytes);
    if (found == RecordFound::None) return false;
    if (found == RecordFound::Unreadable)
        return LookAt(files, at, true).Absent() ? false : unknown(why);
    Intent intent;
    const FileLook file = LookAt(files, path);
    if (!file.Looked()) return unknown(std::strerror(file.Error));
    const FileIdentity& now = file.Identity;
    const bool belongs = found == RecordFound::Whole && ReadIntent(record, intent) &&
                         file.IsFile() && now.Device == intent.Before.Device &&
                         now.Inode == intent.Before.Inode && bytes.size() >= intent.From;
    const std::uint64_t from = intent.From;
    const std::uint64_t anchorFrom = from - std::min(from, AnchorBytes);
    if (!belongs || Fnv1a(bytes.substr(anchorFrom, from - anchorFrom)) != intent.AnchorHash) {
        // A record torn before its save began, or one of another file.
        files.Unlink(at);
        return false;
    }
    const std::uint64_t after = intent.AfterSize;
    if (bytes.size() >= after && Fnv1a(bytes.substr(from, after - from)) == intent.TailHash) {
        // Every new byte is there. Bytes after them are old ones not yet cut
        // off only when the save made the file shorter and they are the old
        // bytes in their old places; any others were added since (another
        // program appending) and are the file's.
        const std::uint64_t before = intent.Before.Size;
        const bool uncut = after < before && bytes.size() == before &&
                           bytes.substr(after) == std::string_view(intent.Old).substr(after - from);
        if (!uncut) {
            files.Unlink(at);
            return false;
        }
        // The file reads as after.
        torn.Keep = static_cast<std::size_t>(after);
        torn.Restore.clear();
        return true;
    }
    // Kept until the file is next written whole.
    torn.Keep = static_cast<std::size_t>(from);
    torn.Restore = std::move(intent.Old);
    return true;
}

void PutRightCutShortSave(FileSystem& files, const fs::path& path) {
    // Only a file seen to take writes is written.
    struct stat info {};
    if (files.StatLink(AppendIntentPath(path), info) != 0 ||
        LookAtWrites(files, path).Verdict != Writes::Taken)
        return;
    FileLock lock;
    if (lock.Take(files, path, 0) == FileLock::Result::InUse) return;
    FileBytes bytes;
    FileIdentity identity;
    TornTail torn;
    if (!ReadFileBytes(files, path, bytes, &identity, nullptr) || identity.Inode == 0 ||
        !FindTornTail(files, path, bytes.View(), torn))
        return;
    std::string text(bytes.View().substr(0, torn.Keep));
    text += torn.Restore;
    // Cut short before its first byte went in, the save left the file as
    // it was: only its record goes.
    if (text != bytes.View()) {
        ReplaceCheck check;
        check.Expected = identity;
        if (WriteFileChecked(files, path, text, nullptr, check) != ReplaceResult::Replaced) return;
    }
    RemoveAppendIntent(files, path);
}

} // namespace tw::deal
