#include "support/FailingFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tw::test {

void FailingFiles::Arm(long call, int error, Way way) {
    armedAt_ = calls_ + call;
    error_ = error;
    way_ = way;
    fired_ = false;
    firedAt_.clear();
}

void FailingFiles::Disarm() {
    armedAt_ = 0;
    calls_ = 0;
    rule_ = nullptr;
}

std::string FailingFiles::NameOf(int fd) const {
    const auto held = std::find_if(open_.begin(), open_.end(),
                                   [fd](const auto& open) { return open.first == fd; });
    return held == open_.end() ? "fd " + std::to_string(fd) : held->second.string();
}

std::string FailingFiles::Describe(const Call& call) const {
    std::string text = std::to_string(calls_) + " " + call.Op + " " + call.Path.filename().string();
    if (!call.To.empty()) text += " -> " + call.To.filename().string();
    return text;
}

bool FailingFiles::Fails(const Call& call) {
    if (stopped_) {
        errno = EIO;
        return true;
    }
    ++calls_;
    const bool armed =
        armedAt_ != 0 && (calls_ == armedAt_ || (way_ == Way::FromThereOn && calls_ > armedAt_));
    const int ruled = rule_ ? rule_(call) : 0;
    if (keepLog_) log_.push_back(Describe(call) + (armed || ruled ? "  (fails)" : ""));
    if (armed && !fired_) {
        fired_ = true;
        firedAt_ = Describe(call);
    }
    if (armed && way_ == Way::Stop) {
        // Killed before the call: what the run holds open is let go of,
        // and nothing more reaches the disk.
        stopped_ = true;
        for (const auto& open : open_)
            ::close(open.first);
        open_.clear();
        throw RunStopped{};
    }
    if (armed || ruled) {
        errno = armed ? error_ : ruled;
        return true;
    }
    return false;
}

bool FailingFiles::Fails(const char* op, int fd) {
    return Fails(Call{op, NameOf(fd), {}, 0});
}

int FailingFiles::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    if (Fails(Call{"open", path, {}, flags})) return -1;
    const int fd = FileSystem::Open(path, flags, mode);
    if (fd >= 0) open_.emplace_back(fd, path);
    return fd;
}

int FailingFiles::MakeTemporary(std::string& pattern) {
    if (Fails(Call{"mkstemp", pattern, {}, 0})) return -1;
    const int fd = FileSystem::MakeTemporary(pattern);
    if (fd >= 0) open_.emplace_back(fd, pattern);
    return fd;
}

ssize_t FailingFiles::Read(int fd, void* buffer, std::size_t size) {
    return Fails("read", fd) ? -1 : FileSystem::Read(fd, buffer, size);
}

ssize_t FailingFiles::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return Fails("pread", fd) ? -1 : FileSystem::ReadAt(fd, buffer, size, offset);
}

ssize_t FailingFiles::Write(int fd, const void* bytes, std::size_t size) {
    return Fails("write", fd) ? -1 : FileSystem::Write(fd, bytes, size);
}

ssize_t FailingFiles::WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) {
    return Fails("pwrite", fd) ? -1 : FileSystem::WriteAt(fd, bytes, size, offset);
}

int FailingFiles::Sync(int fd) {
    return Fails("fsync", fd) ? -1 : FileSystem::Sync(fd);
}

int FailingFiles::Close(int fd) {
    // A descriptor closed at the stop is not closed again: its number may
    // be another's by now.
    if (stopped_) return 0;
    const std::string name = NameOf(fd);
    std::erase_if(open_, [fd](const auto& open) { return open.first == fd; });
    // A stop is not put at a close: a kill there is a kill at the call
    // after it.
    if (armedAt_ != 0 && calls_ + 1 == armedAt_ && way_ == Way::Stop) ++armedAt_;
    const bool fails = Fails(Call{"close", name, {}, 0});
    const int why = errno;
    // A close that fails still lets go of the descriptor, as the system's
    // does.
    const int closed = FileSystem::Close(fd);
    if (fails) {
        errno = why;
        return -1;
    }
    return closed;
}

int FailingFiles::Truncate(int fd, off_t size) {
    return Fails("ftruncate", fd) ? -1 : FileSystem::Truncate(fd, size);
}

int FailingFiles::ChangeMode(int fd, mode_t mode) {
    return Fails("fchmod", fd) ? -1 : FileSystem::ChangeMode(fd, mode);
}

int FailingFiles::GetFlags(int fd) {
    return Fails("fcntl", fd) ? -1 : FileSystem::GetFlags(fd);
}

int FailingFiles::SetFlags(int fd, int flags) {
    return Fails("fcntl", fd) ? -1 : FileSystem::SetFlags(fd, flags);
}

off_t FailingFiles::Seek(int fd, off_t offset, int whence) {
    return Fails("lseek", fd) ? -1 : FileSystem::Seek(fd, offset, whence);
}

int FailingFiles::Lock(int fd, int operation) {
    return Fails("flock", fd) ? -1 : FileSystem::Lock(fd, operation);
}

int FailingFiles::StatOpen(int fd, struct stat& info) {
    return Fails("fstat", fd) ? -1 : FileSystem::StatOpen(fd, info);
}

int FailingFiles::Stat(const std::filesystem::path& path, struct stat& info) {
    return Fails(Call{"stat", path, {}, 0}) ? -1 : FileSystem::Stat(path, info);
}

int FailingFiles::StatLink(const std::filesystem::path& path, struct stat& info) {
    return Fails(Call{"lstat", path, {}, 0}) ? -1 : FileSystem::StatLink(path, info);
}

int FailingFiles::Access(const std::filesystem::path& path, int mode) {
    return Fails(Call{"faccessat", path, {}, mode}) ? -1 : FileSystem::Access(path, mode);
}

int FailingFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                         unsigned flags) {
    return Fails(Call{"rename", from, to, static_cast<int>(flags)})
               ? -1
               : FileSystem::Rename(from, to, flags);
}

int FailingFiles::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Fails(Call{"link", from, to, 0}) ? -1 : FileSystem::Link(from, to);
}

int FailingFiles::Unlink(const std::filesystem::path& path) {
    return Fails(Call{"unlink", path, {}, 0}) ? -1 : FileSystem::Unlink(path);
}

int FailingFiles::ReadLink(const std::filesystem::path& path, std::string& target) {
    return Fails(Call{"readlink", path, {}, 0}) ? -1 : FileSystem::ReadLink(path, target);
}

int FailingFiles::MakeFolder(const std::filesystem::path& path, mode_t mode) {
    return Fails(Call{"mkdir", path, {}, 0}) ? -1 : FileSystem::MakeFolder(path, mode);
}

int FailingFiles::List(const std::filesystem::path& folder, std::vector<Entry>& entries) {
    return Fails(Call{"readdir", folder, {}, 0}) ? -1 : FileSystem::List(folder, entries);
}

} // namespace tw::test
