#include "deal/ProgramFolder.h"

#include "deal/IntentRecord.h"
#include "deal/Options.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::deal {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           SameNameIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Why OpenRegularFile found no regular file to open: nothing at the path,
// or something that is no regular file (EINVAL).
bool NoFileThere(int error) {
    return NothingThere(error) || error == EINVAL;
}

std::string ErrnoText(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(FileSystem& files, int fd, std::string_view bytes) {
    return WriteAllBytes(files, fd, bytes);
}

} // namespace

fs::path LocateProgramFolder(const std::function<std::optional<std::string>(const char*)>& getEnv) {
    auto env = getEnv ? getEnv : ProcessEnv;
    if (auto home = env("TRICKWORTH_HOME"); home && !home->empty()) return fs::path(*home);
    fs::path data;
    if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        data = fs::path(*xdg);
    } else {
        fs::path userHome;
        if (auto h = env("HOME"); h && !h->empty()) {
            userHome = *h;
        } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            userHome = pw->pw_dir;
        }
        data = userHome / ".local" / "share";
    }
    return data / "Trickworth";
}

bool WriteAllBytes(FileSystem& files, int fd, std::string_view bytes, std::uint64_t* written) {
    while (!bytes.empty()) {
        ssize_t n = files.Write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (written) *written += static_cast<std::uint64_t>(n);
    }
    return true;
}

int OpenRegularFile(FileSystem& files, const fs::path& path, int flags) {
    struct stat info {};
    if (files.Stat(path, info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = files.Open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (files.StatOpen(fd, info) != 0 || !S_ISREG(info.st_mode))) {
        // The reason is the look's failure, or that it is no regular file.
        const int why = S_ISREG(info.st_mode) ? errno : EINVAL;
        files.Close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

namespace {

// From this size on a buffer is mapped memory, asked for in huge pages.
constexpr std::size_t MappedBufferBytes = std::size_t{4} << 20;

} // namespace

void FileBytesRelease::operator()(char* data) const {
    if (Length >= MappedBufferBytes)
        ::munmap(data, Length);
    else
        delete[] data;
}

FileBytes::Buffer FileBytes::Allocate(std::size_t length) {
    if (length < MappedBufferBytes) return Buffer(new char[length], FileBytesRelease{length});
    void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    ::madvise(map, length, MADV_HUGEPAGE);
    return Buffer(static_cast<char*>(map), FileBytesRelease{length});
}

FileBytes::FileBytes(std::string_view bytes)
    : data_(Allocate(bytes.size() + 1)), size_(bytes.size()) {
    bytes.copy(data_.get(), bytes.size());
}

bool ReadFileBytes(FileSystem& files, const fs::path& path, FileBytes& bytes,
                   FileIdentity* identity, std::string* error, std::size_t maxBytes) {
    // Only a regular file is opened: a pipe of that name is neither waited
    // on nor woken.
    if (HoldsNonFile(files, path)) {
        SetError(error, "cannot read " + path.string() + ": not a regular file");
        return false;
    }
    int fd = OpenRegularFile(files, path, O_RDONLY);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return false;
    }
    auto fail = [&](std::string why) {
        SetError(error, std::move(why));
        files.Close(fd);
        return false;
    };
    // A file another program writes while it is read is read again, so that
    // the identity given is that of the bytes read.
    constexpr int Attempts = 5;
    for (int attempt = 1;; ++attempt) {
        struct stat info {};
        if (files.StatOpen(fd, info) != 0) return fail(ErrnoText("cannot read", path));
        if (!S_ISREG(info.st_mode))
            return fail("cannot read " + path.string() + ": not a regular file");
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
            return fail("cannot read " + path.string() + ": the file is larger (" +
                        std::to_string(info.st_size) + " bytes) than any the program writes");
        // Read in one piece into memory not yet set, to the end of the file
        // however its size changed; one byte more than the file, so that its
        // end is seen without growing.
        std::size_t capacity =
            std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1;
        FileBytes::Buffer data = FileBytes::Allocate(capacity);
        std::size_t have = 0;
        for (;;) {
            if (have == capacity) {
                if (capacity >= maxBytes + 1) break;
                const std::size_t grown =
                    std::min(maxBytes + 1, std::max<std::size_t>(capacity * 2, 4096));
                FileBytes::Buffer larger = FileBytes::Allocate(grown);
                std::memcpy(larger.get(), data.get(), have);
                data = std::move(larger);
                capacity = grown;
            }
            ssize_t n =
                files.ReadAt(fd, data.get() + have, capacity - have, static_cast<off_t>(have));
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(ErrnoText("cannot read", path));
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        if (have > maxBytes)
            return fail("cannot read " + path.string() +
                        ": the file is larger than any the program writes");
        struct stat after {};
        const bool steady = files.StatOpen(fd, after) == 0 &&
                            IdentityOf(after) == IdentityOf(info) &&
                            static_cast<std::size_t>(after.st_size) == have;
        if (!steady && identity && attempt < Attempts) {
            ::usleep(1000);
            continue;
        }
        files.Close(fd);
        bytes.data_ = std::move(data);
        bytes.size_ = have;
        if (identity) *identity = steady ? IdentityOf(after) : FileIdentity{};
        return true;
    }
}

bool ReadFile(FileSystem& files, const fs::path& path, std::string& bytes, std::string* error,
              std::size_t maxBytes) {
    FileBytes read;
    if (!ReadFileBytes(files, path, read, nullptr, error, maxBytes)) return false;
    bytes.assign(read.View());
    return true;
}

bool ReadFileInPieces(FileSystem& files, const fs::path& path,
                      const std::function<void(std::string_view)>& each, std::string* error) {
    const int fd = OpenRegularFile(files, path, O_RDONLY);
    if (fd < 0) {
        SetError(error, NoFileThere(errno) ? "" : std::strerror(errno));
        return false;
    }
    // A piece small enough to stay in the processor's cache; the end of its
    // last line, unfinished, goes to the front for the next.
    std::string piece(std::size_t{1} << 16, '\0');
    std::size_t kept = 0;
    bool read = true;
    for (;;) {
        if (kept == piece.size()) piece.resize(piece.size() * 2); // a line longer than that
        const ssize_t n = files.Read(fd, piece.data() + kept, piece.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, std::strerror(errno));
            read = false;
            break;
        }
        const std::string_view bytes(piece.data(), kept + static_cast<std::size_t>(n));
        const std::size_t end = n == 0 ? bytes.size() : bytes.rfind('\n') + 1;
        if (end > 0) each(bytes.substr(0, end));
        kept = bytes.size() - end;
        std::memmove(piece.data(), piece.data() + end, kept);
        if (n == 0) break;
    }
    files.Close(fd);
    return read;
}

std::string ReasonOf(std::string_view error) {
    const std::size_t colon = error.rfind(": ");
    return std::string(colon == std::string_view::npos ? error : error.substr(colon + 2));
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

fs::path ResolveLinks(FileSystem& files, const fs::path& path) {
    fs::path at = path;
    // A loop of links leads nowhere: after as many links as the system
    // follows, the path is taken as it is.
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        if (files.StatLink(at, info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::string text;
        if (files.ReadLink(at, text) != 0) return at;
        const fs::path target = text;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

namespace {

// The digest of the first `size` bytes of an open file, read a piece at a
// time; false when they cannot all be read.
bool DigestOfOpenFile(FileSystem& files, int fd, std::uint64_t size, std::uint64_t& digest) {
    ByteDigest d;
    std::string piece(std::size_t{1} << 20, '\0');
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), size - at));
        const ssize_t n = files.ReadAt(fd, piece.data(), want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        d.Add(std::string_view(piece.data(), static_cast<std::size_t>(n)));
        at += static_cast<std::uint64_t>(n);
    }
    digest = d.Value();
    return true;
}

} // namespace

bool SyncFolder(FileSystem& files, const fs::path& folder) {
    const int dir = files.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = files.Sync(dir) == 0;
    const int why = errno;
    files.Close(dir);
    errno = why;
    return synced;
}

ReplacedFile::ReplacedFile(ReplacedFile&& other) noexcept
    : files_(other.files_), fd_(other.fd_), was_(other.was_), digest_(other.digest_) {
    other.fd_ = -1;
}

ReplacedFile& ReplacedFile::operator=(ReplacedFile&& other) noexcept {
    if (this != &other) {
        Release();
        files_ = other.files_;
        fd_ = other.fd_;
        was_ = other.was_;
        digest_ = other.digest_;
        other.fd_ = -1;
    }
    return *this;
}

void ByteDigest::Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        word_ |= std::uint64_t{c} << (8 * filled_);
        if (++filled_ == 8) Mix();
    }
}

std::uint64_t ByteDigest::Value() const {
    ByteDigest d = *this;
    if (d.filled_ > 0) d.Mix();
    return d.h_ ^ (d.h_ >> 29);
}

void ByteDigest::Mix() {
    h_ = (h_ ^ word_) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 32;
    word_ = 0;
    filled_ = 0;
}

void ReplacedFile::Release() {
    if (fd_ >= 0) files_->Close(fd_);
    fd_ = -1;
}

bool ReplacedFile::Lock(int waitMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (files_->Lock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A file system that keeps no such locks has none to wait for.
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::usleep(1000);
    }
    return true;
}

void ReplacedFile::Unlock() const {
    if (fd_ >= 0) files_->Lock(fd_, LOCK_UN);
}

ReplacedFile::Change ReplacedFile::Look(std::string* bytes, std::size_t* added) const {
    if (fd_ < 0) return Change::None;
    const FileLook look = LookAtOpen(*files_, fd_);
    if (!look.Looked()) return Change::NotLooked;
    const FileIdentity& now = look.Identity;
    if (!look.IsFile() || now.SameContent(was_)) return Change::None;
    std::string all(static_cast<std::size_t>(std::min<std::uint64_t>(now.Size, MaxReadBytes)),
                    '\0');
    std::size_t have = 0;
    while (have < all.size()) {
        const ssize_t n =
            files_->ReadAt(fd_, all.data() + have, all.size() - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Change::NotLooked;
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    all.resize(have);
    ByteDigest d;
    const bool longEnough = have >= was_.Size;
    if (longEnough) d.Add(std::string_view(all).substr(0, static_cast<std::size_t>(was_.Size)));
    const bool kept = longEnough && d.Value() == digest_;
    // Its bytes as they were, only its time of writing moved (`touch`):
    // nothing was written into it.
    if (kept && have == was_.Size) return Change::None;
    const Change change = kept ? Change::Added : Change::Rewritten;
    if (added) *added = change == Change::Added ? static_cast<std::size_t>(was_.Size) : 0;
    if (bytes) *bytes = std::move(all);
    return change;
}

// One whole-file write: the temporary file written and synced, then renamed
// over the file, checked or not.
class WholeFileWrite {
public:
    WholeFileWrite(FileSystem& files, const fs::path& linkOrFile, std::string* error,
                   ReplaceCheck* check)
        : files_(files), path_(ResolveLinks(files, linkOrFile)), error_(error), check_(check) {
        folder_ = path_.parent_path();
        if (folder_.empty()) folder_ = ".";
    }

    ReplaceResult Run(std::string_view bytes) {
        temp_ = (folder_ / ("." + path_.filename().string() + ".XXXXXX")).string();
        const int fd = files_.MakeTemporary(temp_);
        if (fd < 0) return Fail(ErrnoText("cannot create a temporary file for", path_), false);
        // The new file keeps the permissions of the one it replaces.
        struct stat old {};
        const mode_t mode = files_.Stat(path_, old) == 0 ? (old.st_mode & 07777) : 0644;
        FileIdentity written;
        bool ok = files_.ChangeMode(fd, mode) == 0 && WriteAll(files_, fd, bytes) &&
                  files_.Sync(fd) == 0 && IdentifyOpenFile(files_, fd, written);
        std::string failure = ok ? "" : ErrnoText("cannot write", path_);
        int why = ok ? 0 : errno;
        if (files_.Close(fd) != 0 && ok) {
            ok = false;
            failure = ErrnoText("cannot write", path_);
            why = errno;
        }
        if (!ok) return Fail(failure, true, why);
        const ReplaceResult result = check_ ? RenameChecked() : RenamePlain();
        if (result != ReplaceResult::Replaced) return result;
        SyncFolder(files_, folder_);
        written_ = written;
        if (check_) check_->Written = written;
        return ReplaceResult::Replaced;
    }

private:
    // `why` names the first failing step, `code` its error number (errno
    // as the failure left it); the temporary file's removal does not
    // change either.
    ReplaceResult Fail(const std::string& why, bool removeTemp, int code = 0) {
        if (code == 0) code = errno;
        if (removeTemp) files_.Unlink(temp_);
        SetError(error_, why);
        if (check_) check_->Error = code;
        return ReplaceResult::Failed;
    }
    ReplaceResult Changed() {
        files_.Unlink(temp_);
        return ReplaceResult::FileChanged;
    }
    ReplaceResult RenamePlain() {
        if (files_.Rename(temp_, path_) != 0) return Fail(ErrnoText("cannot replace", path_), true);
        return ReplaceResult::Replaced;
    }
    // A system that cannot exchange names, nor rename without replacing.
    static bool Unsupported(int error) { return error == EINVAL || error == ENOSYS; }
    // The temporary file and the path renamed by renameat2 with `flags`.
    int RenameAt(unsigned flags) const { return files_.Rename(temp_, path_, flags); }
    bool IsExpected(const FileIdentity& file) const {
        return file.SameContent(check_->Expected) && file.Mode == check_->Expected.Mode;
    }
    bool SomethingAtPath() const { return Holds(path_); }
    bool Holds(const fs::path& path) const {
        struct stat info {};
        return files_.StatLink(path, info) == 0;
    }

    // The path must still be the file expected, just before the rename, and
    // what the rename replaced must be that file as it was then.
    ReplaceResult RenameChecked() {
        const FileIdentity& expected = check_->Expected;
        if (expected.Inode == 0) {
            // No file was there: none may have come since.
            if (SomethingAtPath()) return Changed();
            if (RenameNoReplace(files_, temp_, path_) == 0) return ReplaceResult::Replaced;
            if (errno == EEXIST) return Changed();
            return Fail(ErrnoText("cannot replace", path_), true);
        }
        const int oldFd = OpenRegularFile(files_, path_, O_RDONLY);
        FileIdentity old;
        if (oldFd < 0 || !IdentifyOpenFile(files_, oldFd, old) || !IsExpected(old)) {
            if (oldFd >= 0) files_.Close(oldFd);
            return Changed();
        }
        ReplacedFile replaced;
        replaced.files_ = &files_;
        replaced.fd_ = oldFd;
        replaced.was_ = old;
        if (RenameAt(RENAME_EXCHANGE) != 0) {
            if (!Unsupported(errno)) return Fail(ErrnoText("cannot replace", path_), true);
            // Without an exchange of names the old file is looked at once
            // more, and its bytes noted, just before a plain rename: a change
            // in the instant between is not seen before the rename (one
            // written into the file renamed away is met at the next save).
            FileIdentity now, there;
            if (!IdentifyOpenFile(files_, oldFd, now) || !IsExpected(now) ||
                !IdentifyFile(files_, path_, there) || there.Device != now.Device ||
                there.Inode != now.Inode ||
                !DigestOfOpenFile(files_, oldFd, old.Size, replaced.digest_))
                return Changed();
            const ReplaceResult plain = RenamePlain();
            if (plain == ReplaceResult::Replaced) check_->Replaced = std::move(replaced);
            return plain;
        }
        // The temporary name now holds what the path held: the file checked,
        // as it was checked, or else the new file goes back to the temporary
        // name and the other program's stays.
        FileIdentity swapped, held;
        const bool same = IdentifyFile(files_, temp_, swapped) &&
                          IdentifyOpenFile(files_, oldFd, held) && swapped.Device == held.Device &&
                          swapped.Inode == held.Inode && IsExpected(held);
        if (!same) {
            if (RenameAt(RENAME_EXCHANGE) == 0) return Changed();
            return KeepOtherFile();
        }
        files_.Unlink(temp_);
        DigestOfOpenFile(files_, oldFd, old.Size, replaced.digest_);
        check_->Replaced = std::move(replaced);
        return ReplaceResult::Replaced;
    }

    // What another program put under the name in the last instant could not
    // go back there: it is given a name of its own beside the new file
    // ("New Hands kept.zkf", then "New Hands kept 2.zkf", ...), where it is
    // seen, rather than the temporary file's, which the next start removes.
    ReplaceResult KeepOtherFile() {
        const std::string stem = path_.stem().string(), extension = path_.extension().string();
        for (int k = 1; k < 1000; ++k) {
            const std::string name =
                stem + " kept" + (k == 1 ? "" : " " + std::to_string(k)) + extension;
            if (RenameNoReplace(files_, temp_, folder_ / name) == 0) {
                check_->KeptAs = name;
                return ReplaceResult::Replaced;
            }
            if (errno != EEXIST) break;
        }
        return Fail(ErrnoText("cannot put back", path_), false);
    }

public:
    FileIdentity written_;

private:
    FileSystem& files_;
    fs::path path_, folder_;
    std::string temp_;
    std::string* error_;
    ReplaceCheck* check_;
};

int RenameNoReplace(FileSystem& files, const fs::path& from, const fs::path& to) {
    if (files.Rename(from, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    const FileLook there = LookAt(files, to, true);
    if (!there.Absent()) {
        errno = there.Present() ? EEXIST : there.Error;
        return -1;
    }
    return files.Rename(from, to);
}

bool WriteFileAtomic(FileSystem& files, const fs::path& linkOrFile, std::string_view bytes,
                     std::string* error, FileIdentity* written) {
    WholeFileWrite write(files, linkOrFile, error, nullptr);
    if (write.Run(bytes) != ReplaceResult::Replaced) return false;
    if (written) *written = write.written_;
    return true;
}

ReplaceResult WriteFileChecked(FileSystem& files, const fs::path& path, std::string_view bytes,
                               std::string* error, ReplaceCheck& check) {
    return WholeFileWrite(files, path, error, &check).Run(bytes);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
    });
}

std::string SafeFileName(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) name.insert(0, "_");
    return name;
}

ProgramFolder::ProgramFolder(fs::path root, FileSystem& files)
    : root_(std::move(root)), files_(&files) {}

namespace {

// Makes the folder, and each folder above it that is missing.
bool MakeFolders(FileSystem& files, const fs::path& folder) {
    if (IsFolder(files, folder)) return true;
    const fs::path above = folder.parent_path();
    if (!above.empty() && above != folder && !MakeFolders(files, above)) return false;
    if (files.MakeFolder(folder, 0777) == 0) return true;
    if (errno != EEXIST) return false;
    // Made just now by another program, or a file standing at its name.
    if (IsFolder(files, folder)) return true;
    errno = ENOTDIR;
    return false;
}

} // namespace

bool ProgramFolder::Prepare(const std::vector<fs::path>& shippedFolders, std::string* error) const {
    if (!MakeFolders(*files_, root_)) {
        SetError(error, ErrnoText("cannot create the program folder", root_));
        return false;
    }
    // The options file is written on every start, so its absence marks the
    // first start in this folder.
    if (!Look(OptionsFileName).Absent()) return true;
    for (const fs::path& shipped : shippedFolders) {
        std::vector<FileSystem::Entry> entries;
        if (files_->List(shipped, entries) != 0) continue; // nothing shipped there
        for (const FileSystem::Entry& entry : entries) {
            if (!entry.RegularFile) continue;
            if (!Look(entry.Name).Absent()) continue; // nothing is written over a file
            std::string bytes;
            if (!ReadFile(*files_, shipped / entry.Name, bytes, error) ||
                !WriteFileAtomic(*files_, root_ / entry.Name, bytes, error))
                return false;
        }
    }
    return true;
}

fs::path ProgramFolder::PathOf(std::string_view name) const {
    if (!IsPlainFileName(name))
        throw std::invalid_argument("not a file name of the program folder: " + std::string(name));
    fs::path exact = root_ / std::string(name);
    struct stat info {};
    if (files_->Stat(exact, info) == 0) return exact;
    std::vector<FileSystem::Entry> entries;
    if (files_->List(root_, entries) != 0) return exact;
    for (const FileSystem::Entry& entry : entries)
        if (SameNameIgnoringCase(entry.Name, name)) return root_ / entry.Name;
    return exact;
}

bool ProgramFolder::Exists(std::string_view name) const {
    return IsPlainFileName(name) && LookAt(*files_, PathOf(name)).IsFile();
}

bool ProgramFolder::Holds(std::string_view name) const {
    return Look(name).Present();
}

FileLook ProgramFolder::Look(std::string_view name) const {
    if (!IsPlainFileName(name)) return {FileLook::Found::Nothing, {}, ENOENT};
    return LookAt(*files_, PathOf(name), true);
}

bool ProgramFolder::Read(std::string_view name, std::string& bytes, std::string* error,
                         std::size_t maxBytes) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    return ReadFile(*files_, PathOf(name), bytes, error, maxBytes);
}

bool ProgramFolder::Write(std::string_view name, std::string_view bytes, std::string* error) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    if (!WriteFileAtomic(*files_, PathOf(name), bytes, error)) return false;
    NoteWritten(name);
    return true;
}

namespace {
// Why the folder cannot be written in, when it is gone: the report of a
// failed write tells this case from the others by it.
constexpr const char* FolderGone = "is no longer there";
} // namespace

std::string ProgramFolder::Unwritable() const {
    const FileLook look = LookAt(*files_, root_);
    if (!look.Looked()) return "";
    if (look.What != FileLook::Found::Folder) return FolderGone;
    if (files_->Access(root_, W_OK | X_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS))
        return "can no longer be written in";
    return "";
}

void ProgramFolder::ReportWriteFailure(Prompts& prompts, std::string_view name,
                                       const std::string& message) const {
    const std::string why = Unwritable();
    if (why.empty()) {
        std::string cause = ReasonOf(message);
        const auto told = failureReported_.find(name);
        if (told != failureReported_.end() && told->second == cause) return;
        failureReported_.insert_or_assign(std::string(name), std::move(cause));
        prompts.Message(message, MessageKind::Error);
        return;
    }
    if (troubleReported_) return;
    troubleReported_ = true;
    // A folder that cannot be written in takes neither the record an
    // append writes beside the file nor a temporary file: no hand file in
    // it takes a board; only one in another folder, which a link in it
    // leads to, still does. The message says only what is true.
    const bool gone = why == FolderGone;
    prompts.Message("The program folder " + root_.string() + " " + why + ". " +
                        (gone ? "Until it is back, nothing is saved there: this run's boards, "
                                "statistics and preferences are kept, and saved then."
                              : "Until it can be, the statistics, the preferences and the "
                                "boards of the hand files in it are kept, and saved then; only "
                                "a hand file in another folder, which a link leads to, still "
                                "takes its boards."),
                    MessageKind::Error);
}

void ProgramFolder::NoteWritten(std::string_view name) const {
    if (const auto told = failureReported_.find(name); told != failureReported_.end())
        failureReported_.erase(told);
    if (Unwritable().empty()) troubleReported_ = false;
}

bool ProgramFolder::Remove(std::string_view name, std::string* error) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    fs::path path = PathOf(name);
    if (files_->Unlink(path) != 0) {
        SetError(error, ErrnoText("cannot delete", path));
        return false;
    }
    return true;
}

bool ProgramFolder::ListFiles(std::string_view extension, std::vector<std::string>& names,
                              std::string* error) const {
    names.clear();
    std::vector<FileSystem::Entry> entries;
    if (files_->List(root_, entries) != 0) {
        SetError(error,
                 std::string("the program folder could not be listed: ") + std::strerror(errno));
        return false;
    }
    for (FileSystem::Entry& entry : entries) {
        if (!EndsWithIgnoringCase(entry.Name, extension)) continue;
        if (!entry.RegularFile) {
            // Not known for a regular file (a link, or a file system that
            // does not say): looked at here, and a look that fails fails
            // the listing. A link that leads nowhere, or round in a loop,
            // holds no file.
            const FileLook look = LookAt(*files_, root_ / entry.Name);
            if (!look.Looked() && look.Error != ELOOP) {
                names.clear();
                SetError(error,
                         entry.Name + " could not be looked at: " + std::strerror(look.Error));
                return false;
            }
            if (!look.IsFile()) continue;
        }
        names.push_back(std::move(entry.Name));
    }
    std::sort(names.begin(), names.end());
    return true;
}

namespace {

// A name WriteFileAtomic gives its temporary files: "." + the file's name +
// "." + six letters or digits.
bool IsTemporaryFileName(std::string_view name) {
    if (name.size() < 1 + 1 + 1 + 6 || name[0] != '.') return false;
    std::string_view tail = name.substr(name.size() - 7);
    if (tail[0] != '.') return false;
    return std::all_of(tail.begin() + 1, tail.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

} // namespace

void ProgramFolder::RemoveStaleTemporaryFiles() const {
    std::vector<FileSystem::Entry> entries;
    if (files_->List(root_, entries) != 0) return;
    // The new texts and the files moved aside of a change of several hand
    // files are kept while a record of it is there, which names them.
    const bool recorded = std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
        return IsHiddenBesideHandFile(entry.Name, RotationRecordKind);
    });
    const auto leftOver = [&](std::string_view name) {
        return !recorded && (IsHiddenBesideHandFile(name, NewTextKind) ||
                             IsHiddenBesideHandFile(name, MovedAsideKind));
    };
    for (const FileSystem::Entry& entry : entries)
        if ((IsTemporaryFileName(entry.Name) || leftOver(entry.Name)) && entry.RegularFile)
            files_->Unlink(root_ / entry.Name);
}

FileLock::Result FileLock::Take(FileSystem& files, const fs::path& path, int waitMs) {
    Release();
    files_ = &files;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = OpenRegularFile(files, path, O_RDONLY);
        if (fd < 0) return Result::None;
        if (files.Lock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file at the path: else another was renamed over it
            // while the lock was waited for, and it is that one's to take.
            fd_ = fd;
            if (HeldOn(path)) return Result::Taken;
            Release();
            continue;
        }
        const int why = errno;
        files.Close(fd);
        if (why != EWOULDBLOCK && why != EINTR) return Result::None;
        if (std::chrono::steady_clock::now() >= deadline) return Result::InUse;
        ::usleep(1000);
    }
}

bool FileLock::HeldOn(const fs::path& path) const {
    FileIdentity locked, now;
    return fd_ >= 0 && IdentifyOpenFile(*files_, fd_, locked) && IdentifyFile(*files_, path, now) &&
           locked.Device == now.Device && locked.Inode == now.Inode;
}

void FileLock::Release() {
    if (fd_ >= 0) files_->Close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Result FolderLock::Acquire(const ProgramFolder& folder, std::string* error) {
    Release();
    files_ = &folder.Files();
    const fs::path path = folder.Root() / FileName;
    int fd = files_->Open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open the lock file", path));
        return Result::NotWritable;
    }
    while (files_->Lock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool inUse = errno == EWOULDBLOCK;
        SetError(error, inUse ? "another copy of Trickworth is using " + folder.Root().string()
                              : ErrnoText("cannot lock", path));
        files_->Close(fd);
        return inUse ? Result::InUse : Result::NotWritable;
    }
    // A lock file left by an earlier run opens in a folder that has since
    // become read-only: no file could be saved there.
    if (files_->Access(folder.Root(), W_OK | X_OK) != 0) {
        SetError(error, ErrnoText("cannot write in", folder.Root()));
        files_->Close(fd);
        return Result::NotWritable;
    }
    fd_ = fd;
    return Result::Taken;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    files_->Close(fd_); // closing the file lets go of the lock
    fd_ = -1;
}

} // namespace tw::deal
