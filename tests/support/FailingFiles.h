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
//
// Rules can also name the call they act at by its kind, its file and its
// count (the second rename of a temporary file, every open of a save's
// record): that call fails, or the run stops there, or a write of a file
// is torn part-way, or another program's change is made just before the
// call or just after it, as SQLite's test file systems keep their faults.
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
        int Flags = 0;        // open's flags, or rename's
        std::size_t Size = 0; // the bytes a write is given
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

    // A call as the rules below name it: its kind as the log writes it
    // ("open", "write", "fsync", "rename", ...; empty: any kind); the name
    // of the file it is made on (a rename's first name), or a pattern as
    // fnmatch(3) takes it (".New Hands.zkf.??????", the temporary files of
    // a whole-file save; empty: any file); flags of which it carries one at
    // least (open's, rename's, the access asked for; 0: whatever it
    // carries); and which of the calls so named it is, counted from when
    // the rule is given (1: the first; 0: every one).
    struct Match {
        std::string Op;
        std::string Name;
        long Nth = 1;
        int Flags = 0;
    };
    // Whether a call is the one a rule acts at: true once, at the call.
    using Condition = std::function<bool(const Call&)>;
    // Whether the call is one that `match` names (its count left aside).
    static bool Names(const Match& match, const Call& call);
    // The matched call fails with `error`: that call only (Once), or it and
    // every call after it (FromThereOn); or the run stops there (Stop; a
    // stop named at a close is made at the call after it).
    void FailAt(Match call, int error, Way way = Way::Once);
    // A file system that cannot exchange two files' names nor rename
    // without replacing (network and some user-space file systems, EINVAL;
    // a system without renameat2, ENOSYS): every rename given
    // RENAME_EXCHANGE or RENAME_NOREPLACE is refused with `error`.
    void RefuseNameExchange(int error);
    // The writes of the file `name` (write, pwrite) go through until
    // `bytes` bytes of them have been written since the rule was given;
    // the write that would go past that writes only up to it (a torn
    // write, its count returned), and then the next write of the file fails
    // with `error` (Once), or the run stops at once, the torn write's bytes
    // on disk (Stop).
    void TearWrites(std::string name, std::size_t bytes, int error, Way way);
    // Runs `change` just before the call is made, or just after it is made
    // (whether or not it failed): another program's change at that instant.
    // The calls a change makes through this file system are not the run's:
    // they are neither counted, nor logged, nor failed.
    void Before(Match call, std::function<void()> change);
    void After(Match call, std::function<void()> change);
    // The same at the first call for which `when` is true.
    void Before(Condition when, std::function<void()> change);
    void After(Condition when, std::function<void()> change);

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
    // Closes what the run holds and throws RunStopped.
    [[noreturn]] void StopRun();
    // Runs the changes due after the call just made, errno kept; `result`
    // is the call's.
    template <class Result> Result Made(Result result);
    // A write of `size` bytes through `write`, torn where a rule says.
    ssize_t WriteTorn(std::size_t size, const std::function<ssize_t(std::size_t)>& write);
    // The condition of a match: its calls counted.
    static Condition Counting(Match match);
    void AddChange(Condition when, bool every, bool after, std::function<void()> change);
    // The changes the rules make at `call`, before or after it (each rule
    // looked at once a call).
    std::vector<std::function<void()>> ChangesAt(const Call& call, bool after);
    void RunChanges(std::vector<std::function<void()>> changes);
    // Whether the rules fail `call`: with *error, as *way says.
    bool FailureAt(const Call& call, int& error, Way& way);

    long calls_ = 0, armedAt_ = 0;
    int error_ = 0;
    Way way_ = Way::Once;
    bool fired_ = false, stopped_ = false, keepLog_ = false;
    std::function<int(const Call&)> rule_;
    std::vector<std::string> log_;
    std::string firedAt_;
    // The descriptors the run holds, with the file each was opened on.
    std::vector<std::pair<int, std::filesystem::path>> open_;

    struct Failure {
        Condition When;
        bool Every = false;
        int Error = 0;
        Way How = Way::Once;
    };
    std::vector<Failure> failures_;
    struct Tear {
        std::string Name;
        std::size_t Room = 0; // the bytes still written whole
        int Error = 0;
        Way How = Way::Once;
    };
    std::vector<Tear> tears_;
    struct Change {
        Condition When;
        bool Every = false, After = false;
        std::function<void()> Run;
        long Seen = 0; // the last call it was looked at for
    };
    std::vector<Change> changes_;
    // The changes due once the call being made is made.
    std::vector<std::function<void()>> afterCall_;
    bool changing_ = false; // a change is being made: its calls are not the run's
    int failingFrom_ = 0;   // every call fails with this error from a matched FromThereOn
    bool stopAtNext_ = false;
    // A torn write in progress: the bytes it writes, and whether the run
    // stops once they are written.
    std::size_t tornAt_ = 0;
    bool torn_ = false, stopWhenTorn_ = false;
};

} // namespace tw::test
