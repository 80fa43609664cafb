#pragma once
// A file system for tests that fails on purpose: the N-th call from the
// moment it is armed fails with a given error (a full disk, a failing disk,
// a file system made read-only, a refusal), or every call from there on
// does, or the run stops there as a kill would stop it. A rule can also
// fail every call of a kind on a file (an append-only file refusing to be
// opened for writing). Every call is counted, and can be written down, so
// that a loop can fail each call of a sequence in turn.
//
// A stop throws RunStopped out of the call. From then on nothing reaches
// the disk: every descriptor the run holds is closed there and then, as
// the system closes a killed program's, and every later call fails with
// EIO, so that what the unwinding does is not seen on disk.
#include "deal/FileSystem.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tw::test {

struct RunStopped {};

class FailingFiles : public deal::FileSystem {
public:
    enum class Way {
        Once,        // the call fails, later ones go through
        FromThereOn, // the call and every later one fail
        Stop,        // the run stops at the call, before it is made
    };
    // One call as the rule and the log see it.
    struct Call {
        const char* Op = "";
        std::filesystem::path Path, To;
        int Flags = 0; // open's flags, or rename's
    };

    // Arms the `call`-th call from now (1: the next one).
    void Arm(long call, int error, Way way = Way::Once);
    // Fails every call for which `rule` gives an error number (0: made).
    void FailWhere(std::function<int(const Call&)> rule) { rule_ = std::move(rule); }
    void Disarm();
    // Calls made since the file system was made or last disarmed.
    long Calls() const { return calls_; }
    bool Fired() const { return fired_; }
    bool Stopped() const { return stopped_; }
    // With `keep`, each call is written down ("12 rename New Hands.zkf ->
    // Old Hands.zkf"), the one made to fail marked.
    void KeepLog(bool keep) { keepLog_ = keep; }
    const std::vector<std::string>& Log() const { return log_; }
    // The call made to fail, as the log writes it.
    const std::string& FiredAt() const { return firedAt_; }

    int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) override;
    int MakeTemporary(std::string& pattern) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;
    ssize_t Write(int fd, const void* bytes, std::size_t size) override;
    ssize_t WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Truncate(int fd, off_t size) override;
    int ChangeMode(int fd, mode_t mode) override;
    int GetFlags(int fd) override;
    int SetFlags(int fd, int flags) override;
    off_t Seek(int fd, off_t offset, int whence) override;
    int Lock(int fd, int operation) override;
    int StatOpen(int fd, struct stat& info) override;
    int Stat(const std::filesystem::path& path, struct stat& info) override;
    int StatLink(const std::filesystem::path& path, struct stat& info) override;
    int Access(const std::filesystem::path& path, int mode) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to,
               unsigned flags = 0) override;
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int ReadLink(const std::filesystem::path& path, std::string& target) override;
    int MakeFolder(const std::filesystem::path& path, mode_t mode) override;
    int List(const std::filesystem::path& folder, std::vector<Entry>& entries) override;

private:
    // Counts the call; true when it is to fail (errno then set), throws at
    // a stop.
    bool Fails(const Call& call);
    bool Fails(const char* op, int fd);
    std::string Describe(const Call& call) const;
    std::string NameOf(int fd) const;

    long calls_ = 0, armedAt_ = 0;
    int error_ = 0;
    Way way_ = Way::Once;
    bool fired_ = false, stopped_ = false, keepLog_ = false;
    std::function<int(const Call&)> rule_;
    std::vector<std::string> log_;
    std::string firedAt_;
    // The descriptors the run holds, with the file each was opened on.
    std::vector<std::pair<int, std::filesystem::path>> open_;
};

} // namespace tw::test
