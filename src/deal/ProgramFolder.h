#pragma once
// The program folder: the per-user writable folder that holds the options,
// the alert texts, the convention cards, the hand files, the statistics and
// the card images. Every file is opened by its plain name in it, looked up
// without regard to case, because the shipped names mix case ("Alerts.TXT",
// ".CC" and ".cc"). Names are bytes (Windows-1252) and are used as they are.
#include "deal/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Prompts;
}

namespace tw::deal {

// Where the program folder is: $TRICKWORTH_HOME when set and not empty, else
// "Trickworth" in the XDG data folder ($XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share). `getEnv` answers an environment variable or
// nothing; by default the process environment.
std::filesystem::path
LocateProgramFolder(const std::function<std::optional<std::string>(const char*)>& getEnv = {});

// The largest file the program reads: larger than any hand file it writes.
inline constexpr std::size_t MaxReadBytes = std::size_t{256} << 20;

// Which file, by device and inode, its size, when it was last written
// (nanoseconds) and its permission bits: a file another program replaces,
// cuts short, writes again in place or makes read-only differs in one of them.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::uint32_t Mode = 0;
    bool operator==(const FileIdentity&) const = default;
    // The same file with the same bytes as far as its identity tells: all
    // but the permission bits alike.
    bool SameContent(const FileIdentity& other) const {
        return Device == other.Device && Inode == other.Inode && Size == other.Size &&
               ModifiedNs == other.ModifiedNs;
    }
};

// The identity of what a look (stat) found.
FileIdentity IdentityOf(const struct stat& info);

// A look at what a name holds (stat(2), links followed; lstat(2), the name
// itself, with `ofLink`), or at an open file (fstat(2)): what it found;
// that nothing is there for certain (the name leads nowhere: ENOENT,
// ENOTDIR); or that it could not look (any other failure), which tells
// nothing of what is there, and is never taken for an answer. Every look
// at a file's identity is this one.
struct FileLook {
    enum class Found { Nothing, File, Folder, Link, Other, NotLooked };
    Found What = Found::NotLooked;
    FileIdentity Identity; // what was found (its device and inode, whatever it is)
    int Error = 0;         // the system's reason, when it found nothing or could not look
    bool Looked() const { return What != Found::NotLooked; }
    bool Absent() const { return What == Found::Nothing; }
    bool Present() const { return Looked() && !Absent(); }
    bool IsFile() const { return What == Found::File; }
};
FileLook LookAt(FileSystem& files, const std::filesystem::path& path, bool ofLink = false);
FileLook LookAtOpen(FileSystem& files, int fd);
// Whether a failure's error number says that nothing is at the name.
inline bool NothingThere(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// The file at `path` as it is now (a regular file only); false when it is
// not there, is no regular file, or could not be looked at (LookAt tells
// which).
bool IdentifyFile(FileSystem& files, const std::filesystem::path& path, FileIdentity& identity);
// The file open on `fd`.
bool IdentifyOpenFile(FileSystem& files, int fd, FileIdentity& identity);

// Whether a regular file takes writes, judged in this one place and only
// by what the looks found: ReadOnly when its permissions let no one write
// it or this user may not (the access check refused: EACCES, EPERM);
// MountedReadOnly when its file system is mounted read-only (EROFS), which
// is no file made read-only; NoFile when no regular file is there; and
// NotLooked, with the system's reason, when a look failed, which says
// neither that it takes writes nor that it does not.
enum class Writes { Taken, ReadOnly, MountedReadOnly, NoFile, NotLooked };
struct WriteLook {
    Writes Verdict = Writes::NotLooked;
    int Error = 0;
};
WriteLook LookAtWrites(FileSystem& files, const std::filesystem::path& path);
// Whether the regular file at `path` is read-only for certain: by its
// permissions, or its file system mounted read-only.
bool IsReadOnlyFile(FileSystem& files, const std::filesystem::path& path);
// Whether something that is no regular file (a folder, a pipe, a device)
// is at `path`, links followed, for certain.
bool HoldsNonFile(FileSystem& files, const std::filesystem::path& path);
// Whether anything is at `path`, links followed, for certain; and whether
// nothing is there for certain (the path leads nowhere, rather than cannot
// be looked at).
bool PathExists(FileSystem& files, const std::filesystem::path& path);
bool PathIsAbsent(FileSystem& files, const std::filesystem::path& path);
// Whether a folder is at `path`, links followed (or not, with `ofLink`),
// for certain.
bool IsFolder(FileSystem& files, const std::filesystem::path& path, bool ofLink = false);
// Opens the regular file at `path` with `flags` (and O_NONBLOCK, O_CLOEXEC);
// -1 for anything else there, which is never opened: a pipe opened for
// reading or writing would wake the program waiting at its other end.
int OpenRegularFile(FileSystem& files, const std::filesystem::path& path, int flags);

// Memory for a file's bytes (FileBytes): a large file's in pages of the
// largest size the system gives, so that a hand file of 100,000 deals takes
// a hundred page faults rather than fifty thousand.
struct FileBytesRelease {
    std::size_t Length = 0;
    void operator()(char* data) const;
};

// The bytes of a file, held in memory the program owns: whatever another
// program then does to the file, they stay as they were read.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::string_view bytes);
    FileBytes(FileBytes&& other) noexcept = default;
    FileBytes& operator=(FileBytes&& other) noexcept = default;

    std::string_view View() const { return {data_.get(), size_}; }
    // Keeps only the first `size` bytes.
    void Shrink(std::size_t size) { size_ = std::min(size_, size); }

private:
    friend bool ReadFileBytes(FileSystem&, const std::filesystem::path&, FileBytes&, FileIdentity*,
                              std::string*, std::size_t);
    using Buffer = std::unique_ptr<char[], FileBytesRelease>;
    static Buffer Allocate(std::size_t length);
    Buffer data_;
    std::size_t size_ = 0;
};

// Reads a whole regular file; false with the reason in *error when it cannot
// be read whole. A folder, a pipe or a device of that name is refused
// without waiting on it, and so is a file larger than `maxBytes`.
// *identity, when given, is the file the bytes were read from as they were
// read: the descriptor read from looked at before and after the reading,
// read again while another program is seen writing it; {} when it kept
// changing.
bool ReadFileBytes(FileSystem& files, const std::filesystem::path& path, FileBytes& bytes,
                   FileIdentity* identity, std::string* error, std::size_t maxBytes = MaxReadBytes);
bool ReadFile(FileSystem& files, const std::filesystem::path& path, std::string& bytes,
              std::string* error, std::size_t maxBytes = MaxReadBytes);
// Reads a regular file a piece at a time, never whole, however large it
// is: `each` is given its bytes in order, in pieces that end at a line end
// (the last one where the file ends). False when it cannot be read: with
// *error, when given, empty when no regular file is there to read (the
// path leads nowhere, or to a folder, a pipe or a device), else the
// system's reason.
bool ReadFileInPieces(FileSystem& files, const std::filesystem::path& path,
                      const std::function<void(std::string_view)>& each,
                      std::string* error = nullptr);

// The system's reason that ends an error text of the folder's ("cannot open
// PATH: REASON"): the text after its last ": ", or the whole text.
std::string ReasonOf(std::string_view error);

// Splits text into its lines: a line ends at LF, and every CR before the LF
// is dropped, so CR LF and CR CR LF ends read as LF; a UTF-8 byte-order mark
// at the start of the text is dropped too. No line for an empty text or
// after a final LF.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The file a path stands for: when the path is a symbolic link, the file it
// leads to (through every link on the way, a link to a file not yet made
// included); otherwise the path itself.
std::filesystem::path ResolveLinks(FileSystem& files, const std::filesystem::path& path);

// Writes every byte to `fd` where its offset stands (at the end, for a
// descriptor in append mode), retrying short writes and interruptions;
// *written, when given, counts the bytes that went.
bool WriteAllBytes(FileSystem& files, int fd, std::string_view bytes,
                   std::uint64_t* written = nullptr);

// Makes the names in a folder durable: a file made, renamed or removed
// there stays so after a crash. False when it cannot be told that they are.
bool SyncFolder(FileSystem& files, const std::filesystem::path& folder);

// Renames `from` to `to` only while nothing is at `to` (not even a link that
// leads nowhere): never over a file another program put there meanwhile.
// Where the system cannot tell in the rename itself, `to` is looked at just
// before a plain rename. -1 with errno EEXIST when something is there, or
// the error of the look or the rename that failed.
int RenameNoReplace(FileSystem& files, const std::filesystem::path& from,
                    const std::filesystem::path& to);

// Replaces a whole file: the bytes go to a temporary file in the same folder,
// which is then renamed over the old one, so the old file stays whole until
// the new one is complete. A path that is a symbolic link is written
// through: the temporary file goes beside the file it leads to and is
// renamed over that file, and the link stays. False with the reason in
// *error when anything fails; the old file is then left as it was.
// *written, when given, is the new file as written (its descriptor looked
// at before the rename).
bool WriteFileAtomic(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
                     std::string* error, FileIdentity* written = nullptr);

// A quick digest of bytes given piece by piece: the same bytes give the
// same value however they are cut into pieces.
class ByteDigest {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    void Mix();
    std::uint64_t h_ = 0xCBF29CE484222325ull, word_ = 0;
    int filled_ = 0;
};

// A file that a checked whole-file write replaced, held open with what it
// was then: a program that had it open (and so never saw the new file) may
// still write into it, and such a write is seen when it is looked at again.
class ReplacedFile {
public:
    ReplacedFile() = default;
    ~ReplacedFile() { Release(); }
    ReplacedFile(ReplacedFile&& other) noexcept;
    ReplacedFile& operator=(ReplacedFile&& other) noexcept;
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    bool Held() const { return fd_ >= 0; }
    // What was written into it since it was replaced: nothing (its bytes
    // as they were, whatever its time of writing); bytes added after its
    // old end, which *added is given; or it was written anew; or it could
    // not be looked at (its fstat or a read failed), which tells nothing.
    // *bytes is all it holds now.
    enum class Change { None, Added, Rewritten, NotLooked };
    Change Look(std::string* bytes, std::size_t* added = nullptr) const;
    // Takes the advisory lock (flock) on it, waiting until `waitMs`
    // milliseconds have passed: false while another program holds it all
    // that while. Held until the file is let go.
    bool Lock(int waitMs) const;
    void Unlock() const;
    void Release();

private:
    friend class WholeFileWrite;
    FileSystem* files_ = nullptr;
    int fd_ = -1;
    FileIdentity was_;
    std::uint64_t digest_ = 0; // of its bytes when it was replaced
};

// A whole-file write checked against another program's change: the path
// must still be the file `Expected` (the same file, size and time of last
// writing; {}: no file at all) just before the rename, or nothing is
// renamed (FileChanged). Where the system can, the new file and the old one
// exchange names, and the old one is looked at once more: a file another
// program renamed there, or wrote, in that last instant is put back, and the
// write gives FileChanged too; should it not go back, it is kept under a
// name of its own beside the new file (KeptAs, "New Hands kept.zkf"), and
// the write is done. Where names cannot be exchanged (the system refuses
// the exchange with EINVAL or ENOSYS, as network and some user-space file
// systems do), the old file is looked at once more, and its bytes noted,
// just before a plain rename.
// Written is the new file as written (its descriptor before the rename);
// Replaced the old one, held open. Error is the error number of a failed
// write's first failing step.
struct ReplaceCheck {
    FileIdentity Expected;
    FileIdentity Written;
    ReplacedFile Replaced;
    std::string KeptAs;
    int Error = 0;
};
enum class ReplaceResult { Replaced, FileChanged, Failed };
ReplaceResult WriteFileChecked(FileSystem& files, const std::filesystem::path& path,
                               std::string_view bytes, std::string* error, ReplaceCheck& check);

// An advisory lock (flock) on the file at a path: taken on the file there,
// and taken again on the file then there when another was renamed over it
// meanwhile. Programs that take it too (flock(1), another Trickworth on the
// same file) wait while it is held; others are not kept out by it.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for the lock until `waitMs` milliseconds have passed: Taken;
    // InUse, holding nothing, when another program holds it all that
    // while; None when there is no lock to take (no regular file there, or
    // a file system that keeps no such locks).
    enum class Result { Taken, InUse, None };
    Result Take(FileSystem& files, const std::filesystem::path& path, int waitMs);
    // Whether the lock is held on the file now at `path`.
    bool HeldOn(const std::filesystem::path& path) const;
    void Release();

private:
    FileSystem* files_ = nullptr;
    int fd_ = -1;
};

// True when `name` is a plain file name in the folder: not empty, not "." or
// "..", no "/" and no "\\", no control character.
bool IsPlainFileName(std::string_view name);

// Turns any text (a player's name, a card name) into a plain file name:
// "/", "\\" and control characters become "_", and a name that is empty or
// only dots is prefixed by "_". Plain names come back unchanged.
std::string SafeFileName(std::string_view text);

class ProgramFolder {
public:
    // Every file of the folder is reached through `files`.
    explicit ProgramFolder(std::filesystem::path root, FileSystem& files = SystemFiles());

    const std::filesystem::path& Root() const { return root_; }
    FileSystem& Files() const { return *files_; }

    // Creates the folder when needed. On the first start (no options file in
    // the folder yet) copies into it every file of the shipped folders (the
    // source's data/ and the images drawn by the build) that it does not
    // already hold by name without regard to case, never overwriting one;
    // only the files at the top of each shipped folder, as the program folder
    // is flat. False with the reason in *error when the folder cannot be made
    // or a file cannot be copied.
    bool Prepare(const std::vector<std::filesystem::path>& shippedFolders,
                 std::string* error) const;

    // The path of the file `name` in the folder: the existing file whose name
    // matches without regard to case (an exact match first), else the name as
    // given. Throws std::invalid_argument when `name` is not a plain file name.
    std::filesystem::path PathOf(std::string_view name) const;

    // Whether a regular file of that name is in the folder, for certain.
    bool Exists(std::string_view name) const;
    // Whether something of that name, a regular file or not, is in the
    // folder, for certain; and the look itself (lstat), which also tells
    // that nothing is there, or that it could not look.
    bool Holds(std::string_view name) const;
    FileLook Look(std::string_view name) const;
    // Reads, writes (atomically, see WriteFileAtomic) and removes a file of the
    // folder by its plain name. A name that is not plain fails with a reason.
    bool Read(std::string_view name, std::string& bytes, std::string* error,
              std::size_t maxBytes = MaxReadBytes) const;
    bool Write(std::string_view name, std::string_view bytes, std::string* error) const;
    bool Remove(std::string_view name, std::string* error) const;

    // The names of the regular files in the folder whose names end in
    // `extension` (without regard to case; e.g. ".sta"), sorted, in
    // *names. False, *names empty, with the reason in *error, when the
    // folder cannot be listed or a name in it cannot be looked at: a
    // listing that failed is no empty folder.
    bool ListFiles(std::string_view extension, std::vector<std::string>& names,
                   std::string* error) const;

    // Why files can no longer be saved in the folder ("is no longer
    // there", "can no longer be written in"); empty when they can, or when
    // a look at it failed, which shows neither (the failure that follows
    // says its own reason).
    std::string Unwritable() const;
    // Reports the file `name` of the folder that could not be written
    // (`message`, which ends in the cause: the text after its last ": ").
    // When the folder itself is gone or cannot be written in, one message
    // says so the first time, and later failures say nothing, until a file
    // has been saved with the folder back as it was; so too a file that
    // fails again for the cause last reported for it (a full disk), until
    // it has been saved (NoteWritten).
    void ReportWriteFailure(Prompts& prompts, std::string_view name,
                            const std::string& message) const;
    void NoteWritten(std::string_view name) const;

    // Removes the temporary files that a whole-file write killed part-way
    // left behind (".NAME.XXXXXX", see WriteFileAtomic), and the new texts
    // and files moved aside (".NAME-new", ".NAME-old", see IntentRecord.h)
    // of a change of hand files that no record names: one stopped before
    // its record was written, or left after it was done. Only while this
    // run holds the folder's lock, so that no other copy's write is in
    // progress.
    void RemoveStaleTemporaryFiles() const;

private:
    std::filesystem::path root_;
    FileSystem* files_;
    mutable bool troubleReported_ = false;
    // The cause last reported for a file that could not be written, by name.
    mutable std::map<std::string, std::string, std::less<>> failureReported_;
};

// The lock that keeps two copies of the program off one program folder: a
// lock file in the folder held with flock, which the system lets go of when
// the run ends in any way, a crash or a kill included.
class FolderLock {
public:
    static constexpr const char* FileName = ".Trickworth.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result {
        Taken,
        InUse,       // another run holds the lock
        NotWritable, // the lock file cannot be made or opened, or the folder cannot be written
    };
    // Takes the lock of the folder, which must be one the program can write
    // in; else the reason in *error.
    Result Acquire(const ProgramFolder& folder, std::string* error);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    FileSystem* files_ = nullptr;
    int fd_ = -1;
};

} // namespace tw::deal
