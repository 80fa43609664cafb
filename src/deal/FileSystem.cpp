/*
 * Hands each file operation to the matching system call and returns its result with errno
 * untouched, so short reads and writes and interrupted calls are left to the caller. Rename,
 * ReadLink and List do more: they choose between two calls, grow a buffer, or gather a whole
 * folder. The object holds no state, so one shared instance serves every caller of SystemFiles.
 */
#include "deal/FileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw::deal {

int FileSystem::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

// The name made is written into the string in place, its length unchanged.
int FileSystem::MakeTemporary(std::string& pattern) {
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileSystem::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}

ssize_t FileSystem::Write(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}

// On Linux a descriptor opened with O_APPEND writes at the end of the file whatever `offset` says.
ssize_t FileSystem::WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

int FileSystem::Sync(int fd) {
    return ::fsync(fd);
}

int FileSystem::Close(int fd) {
    return ::close(fd);
}

int FileSystem::Truncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int FileSystem::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileSystem::GetFlags(int fd) {
    return ::fcntl(fd, F_GETFL);
}

// Replaces the status flags as a set, so a caller changing one starts from what GetFlags gave.
int FileSystem::SetFlags(int fd, int flags) {
    return ::fcntl(fd, F_SETFL, flags);
}

off_t FileSystem::Seek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}

int FileSystem::Lock(int fd, int operation) {
    return ::flock(fd, operation);
}

int FileSystem::StatOpen(int fd, struct stat& info) {
    return ::fstat(fd, &info);
}

int FileSystem::Stat(const std::filesystem::path& path, struct stat& info) {
    return ::stat(path.c_str(), &info);
}

int FileSystem::StatLink(const std::filesystem::path& path, struct stat& info) {
    return ::lstat(path.c_str(), &info);
}

int FileSystem::Access(const std::filesystem::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       unsigned flags) {
    // renameat2 with flags can fail with EINVAL on a file system that lacks them; a plain rename
    // does not depend on that.
    if (flags == 0) return ::rename(from.c_str(), to.c_str());
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

int FileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

int FileSystem::Unlink(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

int FileSystem::ReadLink(const std::filesystem::path& path, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return -1;
        // readlink cuts a long target without an error, so a full buffer may hold only part of it.
        // A target of 255 bytes is accepted; one of 256 fills the buffer and is read again with
        // 512.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            target = std::move(buffer);
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int FileSystem::MakeFolder(const std::filesystem::path& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

int FileSystem::List(const std::filesystem::path& folder, std::vector<Entry>& entries) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return -1;
    entries.clear();
    // readdir returns null both at the end and on failure; only errno, zeroed before each call,
    // tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool regular = entry->d_type == DT_REG;
        // Some file systems give no type, and a link's own type says nothing of its target, so
        // both are looked up. A broken link counts as not regular.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            regular = ::stat((folder / name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
        entries.push_back({name, regular});
        // A failed stat above leaves errno set, which would pass for a failed listing at the end
        // of the folder.
        errno = 0;
    }
    // Kept because closedir may change errno. After a failure `entries` holds the names read so
    // far.
    const int why = errno;
    ::closedir(dir);
    if (why != 0) {
        errno = why;
        return -1;
    }
    return 0;
}

FileSystem& SystemFiles() {
    static FileSystem system;
    return system;
}

} // namespace tw::deal
