#pragma once
// The file system as the program folder and the hand file reach it: every
// call the core makes on a file or a folder (open, read, write, sync,
// rename and the exchange of two names, link, unlink, temporary files,
// folders made and listed, the looks at a file, its lock) goes through the
// FileSystem the program folder holds, the first start's copy of the
// shipped files and a damaged statistics file set aside included; the new
// file a print without a printer goes to is made through the FileSystem
// its caller gives (CreateNumberedFile). The window's own reading of the
// card images and the help pages, and its writing of a print into the file
// made for it, are Qt's. The plain one makes the system's calls; a test
// gives the folder one of its own that makes any single call fail, as a
// full disk, a failing disk or a file system made read-only would, or stops
// the run there, as a kill would, or makes another program's change at
// that instant.
//
// Each call answers as the system's does: -1 with errno set when it fails.
#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace tw::deal {

class FileSystem {
public:
    FileSystem() = default;
    virtual ~FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // open(2); O_CLOEXEC is the caller's to give.
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode = 0);
    // mkstemp(3): `pattern` ends in "XXXXXX", which become the name made.
    virtual int MakeTemporary(std::string& pattern);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset);
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
    virtual ssize_t WriteAt(int fd, const void* bytes, std::size_t size, off_t offset);
    virtual int Sync(int fd);
    // close(2): the descriptor is let go of even when the close reports a
    // failure (a write not yet made durable).
    virtual int Close(int fd);
    virtual int Truncate(int fd, off_t size);
    virtual int ChangeMode(int fd, mode_t mode);
    // fcntl(2) F_GETFL and F_SETFL.
    virtual int GetFlags(int fd);
    virtual int SetFlags(int fd, int flags);
    virtual off_t Seek(int fd, off_t offset, int whence);
    // flock(2).
    virtual int Lock(int fd, int operation);
    virtual int StatOpen(int fd, struct stat& info);
    virtual int Stat(const std::filesystem::path& path, struct stat& info);
    virtual int StatLink(const std::filesystem::path& path, struct stat& info);
    // faccessat(2) with the effective user's rights.
    virtual int Access(const std::filesystem::path& path, int mode);
    // rename(2), or renameat2(2) with `flags` (RENAME_NOREPLACE,
    // RENAME_EXCHANGE) when there are any.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       unsigned flags = 0);
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Unlink(const std::filesystem::path& path);
    // readlink(2): the target of a symbolic link.
    virtual int ReadLink(const std::filesystem::path& path, std::string& target);
    virtual int MakeFolder(const std::filesystem::path& path, mode_t mode);
    // The names in a folder ("." and ".." left out), each with whether it
    // is a regular file (links followed).
    struct Entry {
        std::string Name;
        bool RegularFile = false;
    };
    virtual int List(const std::filesystem::path& folder, std::vector<Entry>& entries);
};

// The plain file system: the system's own calls, and nothing kept.
FileSystem& SystemFiles();

} // namespace tw::deal
