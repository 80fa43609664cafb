#include "deal/ProgramFolder.h"

#include "deal/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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

std::string ErrnoText(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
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

bool ReadFile(const fs::path& path, std::string& bytes, std::string* error, std::size_t maxBytes) {
    // Opened without blocking, so that a pipe of that name does not hold the
    // program up, and checked to be a regular file before anything is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetError(error, ErrnoText("cannot read", path));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, "cannot read " + path.string() + ": not a regular file");
        ::close(fd);
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        SetError(error, "cannot read " + path.string() + ": the file is larger (" +
                            std::to_string(info.st_size) + " bytes) than any the program writes");
        ::close(fd);
        return false;
    }
    // Read in one piece: a hand file of thousands of deals is read at once.
    // The loop goes on to the end of the file, however its size changed.
    // One byte more than the file, so that its end is seen without growing.
    std::string read(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1,
                     '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == read.size()) {
            if (read.size() >= maxBytes + 1) break;
            read.resize(std::min(maxBytes + 1, std::max<std::size_t>(read.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, read.data() + have, read.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, ErrnoText("cannot read", path));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) {
        SetError(error, "cannot read " + path.string() +
                            ": the file is larger than any the program writes");
        return false;
    }
    read.resize(have);
    bytes = std::move(read);
    return true;
}

FileBytes::~FileBytes() {
    Release();
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : owned_(std::move(other.owned_)), map_(other.map_), mapLength_(other.mapLength_),
      size_(other.size_) {
    other.map_ = nullptr;
    other.mapLength_ = other.size_ = 0;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        owned_ = std::move(other.owned_);
        map_ = other.map_;
        mapLength_ = other.mapLength_;
        size_ = other.size_;
        other.map_ = nullptr;
        other.mapLength_ = other.size_ = 0;
    }
    return *this;
}

void FileBytes::Release() {
    if (map_) ::munmap(map_, mapLength_);
    map_ = nullptr;
    mapLength_ = size_ = 0;
    owned_.clear();
}

void FileBytes::Shrink(std::size_t size) {
    if (map_)
        size_ = std::min(size_, size);
    else if (size < owned_.size())
        owned_.resize(size);
}

bool MapFile(const fs::path& path, FileBytes& bytes, std::string* error, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (!regular || size == 0 || size > maxBytes) {
        // Small, empty, odd or too large: read as ReadFile reads, with its reasons.
        ::close(fd);
        std::string read;
        if (!ReadFile(path, read, error, maxBytes)) return false;
        bytes = FileBytes(std::move(read));
        return true;
    }
    void* map = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ,
                       MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) {
        std::string read;
        if (!ReadFile(path, read, error, maxBytes)) return false;
        bytes = FileBytes(std::move(read));
        return true;
    }
    FileBytes mapped;
    mapped.map_ = map;
    mapped.mapLength_ = mapped.size_ = static_cast<std::size_t>(size);
    bytes = std::move(mapped);
    return true;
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

fs::path ResolveLinks(const fs::path& path) {
    fs::path at = path;
    // A loop of links leads nowhere: after as many links as the system
    // follows, the path is taken as it is.
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(at, ec)) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return at;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

bool WriteFileAtomic(const fs::path& linkOrFile, std::string_view bytes, std::string* error) {
    const fs::path path = ResolveLinks(linkOrFile);
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create a temporary file for", path));
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string failure = ok ? "" : ErrnoText("cannot write", path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText("cannot write", path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = ErrnoText("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, failure);
    }
    return ok;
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

ProgramFolder::ProgramFolder(fs::path root) : root_(std::move(root)) {}

bool ProgramFolder::Prepare(const std::vector<fs::path>& shippedFolders, std::string* error) const {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec || !fs::is_directory(root_)) {
        SetError(error, "cannot create the program folder " + root_.string() + ": " +
                            (ec ? ec.message() : "not a folder"));
        return false;
    }
    // The options file is written on every start, so its absence marks the
    // first start in this folder.
    if (Exists(OptionsFileName)) return true;
    for (const fs::path& shipped : shippedFolders) {
        fs::directory_iterator it(shipped, ec);
        if (ec) continue; // nothing shipped there
        for (const fs::directory_entry& entry : it) {
            if (!entry.is_regular_file(ec)) continue;
            std::string name = entry.path().filename().string();
            if (Exists(name)) continue;
            std::string bytes;
            if (!ReadFile(entry.path(), bytes, error) ||
                !WriteFileAtomic(root_ / name, bytes, error))
                return false;
        }
    }
    return true;
}

fs::path ProgramFolder::PathOf(std::string_view name) const {
    if (!IsPlainFileName(name))
        throw std::invalid_argument("not a file name of the program folder: " + std::string(name));
    fs::path exact = root_ / std::string(name);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ec)) {
        if (SameNameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

bool ProgramFolder::Exists(std::string_view name) const {
    if (!IsPlainFileName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

bool ProgramFolder::Holds(std::string_view name) const {
    if (!IsPlainFileName(name)) return false;
    std::error_code ec;
    return fs::exists(fs::symlink_status(PathOf(name), ec));
}

bool ProgramFolder::Read(std::string_view name, std::string& bytes, std::string* error,
                         std::size_t maxBytes) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    return ReadFile(PathOf(name), bytes, error, maxBytes);
}

bool ProgramFolder::Map(std::string_view name, FileBytes& bytes, std::string* error) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    return MapFile(PathOf(name), bytes, error);
}

bool ProgramFolder::Write(std::string_view name, std::string_view bytes, std::string* error) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    return WriteFileAtomic(PathOf(name), bytes, error);
}

bool ProgramFolder::Remove(std::string_view name, std::string* error) const {
    if (!IsPlainFileName(name)) {
        SetError(error, "not a file name of the program folder: " + std::string(name));
        return false;
    }
    fs::path path = PathOf(name);
    if (::unlink(path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot delete", path));
        return false;
    }
    return true;
}

std::vector<std::string> ProgramFolder::ListFiles(std::string_view extension) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && EndsWithIgnoringCase(name, extension))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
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
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ec))
        if (IsTemporaryFileName(entry.path().filename().string()) && entry.is_regular_file(ec))
            stale.push_back(entry.path());
    for (const fs::path& path : stale)
        ::unlink(path.c_str());
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Result FolderLock::Acquire(const ProgramFolder& folder, std::string* error) {
    Release();
    const fs::path path = folder.Root() / FileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open the lock file", path));
        return Result::NotWritable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool inUse = errno == EWOULDBLOCK;
        SetError(error, inUse ? "another copy of Trickworth is using " + folder.Root().string()
                              : ErrnoText("cannot lock", path));
        ::close(fd);
        return inUse ? Result::InUse : Result::NotWritable;
    }
    // A lock file left by an earlier run opens in a folder that has since
    // become read-only: no file could be saved there.
    if (::access(folder.Root().c_str(), W_OK | X_OK) != 0) {
        SetError(error, ErrnoText("cannot write in", folder.Root()));
        ::close(fd);
        return Result::NotWritable;
    }
    fd_ = fd;
    return Result::Taken;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the file lets go of the lock
    fd_ = -1;
}

} // namespace tw::deal
