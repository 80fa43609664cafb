// The looks at a name or an open file (stat, lstat, fstat, the access
// check) that every judgement of the program folder and the hand file
// starts from: what is there, that nothing is, or that it could not look.
#include "deal/ProgramFolder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::deal {

namespace fs = std::filesystem;

// Of the mode only the permission bits are kept, not the file type: 0100644 gives 0644. The time
// becomes one count of nanoseconds, so 2 s and 5 ns give 2000000005, and two writes within the
// same second can still be told apart.
FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::uint32_t>(info.st_mode & 07777)};
}

namespace {

// Has to follow its stat call directly: errno is read here, and another call in between could
// change it. After a failure `info` is not read and the Identity stays as constructed.
FileLook LookFrom(int result, const struct stat& info) {
    FileLook look;
    if (result != 0) {
        look.Error = errno;
        look.What =
            NothingThere(look.Error) ? FileLook::Found::Nothing : FileLook::Found::NotLooked;
        return look;
    }
    look.Identity = IdentityOf(info);
    // A look made through stat does not answer Link, since stat follows links.
    look.What = S_ISREG(info.st_mode)   ? FileLook::Found::File
                : S_ISDIR(info.st_mode) ? FileLook::Found::Folder
                : S_ISLNK(info.st_mode) ? FileLook::Found::Link
                                        : FileLook::Found::Other;
    return look;
}

} // namespace

// With `ofLink` a link is described itself, otherwise what it leads to: a link whose target is
// gone is a Link the first way and fails with ENOENT the second.
FileLook LookAt(FileSystem& files, const fs::path& path, bool ofLink) {
    struct stat info {};
    const int result = ofLink ? files.StatLink(path, info) : files.Stat(path, info);
    return LookFrom(result, info);
}

FileLook LookAtOpen(FileSystem& files, int fd) {
    struct stat info {};
    const int result = files.StatOpen(fd, info);
    FileLook look = LookFrom(result, info);
    // An open file is there: a failed look at it is no absence.
    if (look.Absent()) look.What = FileLook::Found::NotLooked;
    return look;
}

bool IdentifyFile(FileSystem& files, const fs::path& path, FileIdentity& identity) {
    const FileLook look = LookAt(files, path);
    if (!look.IsFile()) return false;
    identity = look.Identity;
    return true;
}

bool IdentifyOpenFile(FileSystem& files, int fd, FileIdentity& identity) {
    const FileLook look = LookAtOpen(files, fd);
    if (!look.IsFile()) return false;
    identity = look.Identity;
    return true;
}

WriteLook LookAtWrites(FileSystem& files, const fs::path& path) {
    const FileLook look = LookAt(files, path);
    if (!look.Looked()) return {Writes::NotLooked, look.Error};
    if (!look.IsFile()) return {Writes::NoFile, look.Error};
    // Tested before Access, because the superuser passes the access check for writing whatever the
    // mode says. Mode 0444 has no write bit and ends here; 0644 leaves 0200 and goes on.
    if ((look.Identity.Mode & 0222) == 0) return {Writes::ReadOnly, 0};
    if (files.Access(path, W_OK) == 0) return {Writes::Taken, 0};
    const int why = errno;
    if (why == EACCES || why == EPERM) return {Writes::ReadOnly, why};
    if (why == EROFS) return {Writes::MountedReadOnly, why};
    // The file can vanish between the look and the access check, so absence is judged again from
    // this errno.
    return {NothingThere(why) ? Writes::NoFile : Writes::NotLooked, why};
}

bool IsReadOnlyFile(FileSystem& files, const fs::path& path) {
    const Writes verdict = LookAtWrites(files, path).Verdict;
    return verdict == Writes::ReadOnly || verdict == Writes::MountedReadOnly;
}

bool HoldsNonFile(FileSystem& files, const fs::path& path) {
    const FileLook look = LookAt(files, path);
    return look.Present() && !look.IsFile();
}

bool PathExists(FileSystem& files, const fs::path& path) {
    return LookAt(files, path).Present();
}

// A look that failed for another reason is no absence, so false here does not prove that something
// is there.
bool PathIsAbsent(FileSystem& files, const fs::path& path) {
    return LookAt(files, path).Absent();
}

bool IsFolder(FileSystem& files, const fs::path& path, bool ofLink) {
    return LookAt(files, path, ofLink).What == FileLook::Found::Folder;
}

} // namespace tw::deal
