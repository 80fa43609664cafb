/*
 * Stands between a program and its file system and makes chosen calls fail, tear or stop the run,
 * so that tests can see what is left behind. A file operation first goes through Fails, which
 * counts the call, runs the changes due before it and asks the armed call, the rule function and
 * the matching rules, in that order of precedence. If it passes, the base class does the real
 * work, and Made then runs the changes due afterwards and hands on the result. The call counter
 * calls_ ties these together, and open_ turns descriptors back into paths so that rules can go by
 * file name.
 */
#include "support/FailingFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <unistd.h>
#include <utility>

namespace tw::test {

// The count starts from the calls already made: with calls_ at 5, Arm(3, ...) aims at call 8, and
// Arm(1, ...) at the very next one.
void FailingFiles::Arm(long call, int error, Way way) {
    armedAt_ = calls_ + call;
    error_ = error;
    way_ = way;
    fired_ = false;
    firedAt_.clear();
}

// The counter and the changes must be cleared together, since a change remembers in Seen the
// number of the call it was last asked about. What fired, the log and a stopped run stay as they
// are.
void FailingFiles::Disarm() {
    armedAt_ = 0;
    calls_ = 0;
    rule_ = nullptr;
    failures_.clear();
    tears_.clear();
    changes_.clear();
    afterCall_.clear();
    failingFrom_ = 0;
    stopAtNext_ = torn_ = stopWhenTorn_ = false;
}

// An empty Op, an empty Name or zero Flags matches anything. Name is a shell pattern held against
// the last part of the path, and one shared bit is enough for Flags.
bool FailingFiles::Names(const Match& match, const Call& call) {
    return (match.Op.empty() || match.Op == call.Op) &&
           (match.Name.empty() ||
            ::fnmatch(match.Name.c_str(), call.Path.filename().c_str(), 0) == 0) &&
           (match.Flags == 0 || (call.Flags & match.Flags) != 0);
}

// The returned condition carries its own count, and a call that doesn't match leaves it alone.
// With Nth 2 and "write", the first write gives false, the second true and the third false; with
// Nth 0 each matching call gives true.
FailingFiles::Condition FailingFiles::Counting(Match match) {
    return [match = std::move(match), seen = 0L](const Call& call) mutable {
        return Names(match, call) && (match.Nth == 0 || ++seen == match.Nth);
    };
}

void FailingFiles::FailAt(Match call, int error, Way way) {
    // Read before the move below hands the match over. A rule without Nth stays in force; one with
    // Nth is dropped once it has failed its call.
    const bool every = call.Nth == 0;
    failures_.push_back({Counting(std::move(call)), every, error, way});
}

// Nth is 0, so this holds until Disarm. Renames with neither flag share no bit with it and go
// through.
void FailingFiles::RefuseNameExchange(int error) {
    FailAt({"rename", "", 0, RENAME_EXCHANGE | RENAME_NOREPLACE}, error);
}

// The bytes are a total for successive matching writes, not a limit for each one; FailureAt takes
// every write's size off it.
void FailingFiles::TearWrites(std::string name, std::size_t bytes, int error, Way way) {
    tears_.push_back({std::move(name), bytes, error, way});
}

void FailingFiles::AddChange(Condition when, bool every, bool after, std::function<void()> change) {
    changes_.push_back({std::move(when), every, after, std::move(change)});
}

void FailingFiles::Before(Match call, std::function<void()> change) {
    const bool every = call.Nth == 0;
    AddChange(Counting(std::move(call)), every, false, std::move(change));
}

void FailingFiles::After(Match call, std::function<void()> change) {
    const bool every = call.Nth == 0;
    AddChange(Counting(std::move(call)), every, true, std::move(change));
}

void FailingFiles::Before(Condition when, std::function<void()> change) {
    AddChange(std::move(when), false, false, std::move(change));
}

void FailingFiles::After(Condition when, std::function<void()> change) {
    AddChange(std::move(when), false, true, std::move(change));
}

// Gives back copies of the due changes instead of running them here, because a change may add
// others to changes_ while the loop is walking it, and one-time changes are erased from it.
std::vector<std::function<void()>> FailingFiles::ChangesAt(const Call& call, bool after) {
    std::vector<std::function<void()>> due;
    for (auto it = changes_.begin(); it != changes_.end();) {
        // The comma stamps Seen before the condition is asked, so a condition is asked at most
        // once for a call even though Fails comes here repeatedly. Otherwise a counting condition
        // would count the same call twice.
        if (it->After != after || it->Seen == calls_ || (it->Seen = calls_, !it->When(call))) {
            ++it;
            continue;
        }
        due.push_back(it->Run);
        it = it->Every ? it + 1 : changes_.erase(it);
    }
    return due;
}

// While changing_ is set, file calls made by a change through this object are neither counted nor
// failed. errno is put back because the caller may still have to read the reason of a failed call.
void FailingFiles::RunChanges(std::vector<std::function<void()>> changes) {
    if (changes.empty()) return;
    const int why = errno;
    changing_ = true;
    for (const auto& change : changes)
        change();
    changing_ = false;
    errno = why;
}

// The real call is made while the argument is worked out, so the changes run after it, and after a
// failed call too. Emptying afterCall_ first keeps them from running twice.
template <class Result> Result FailingFiles::Made(Result result) {
    if (!changing_) RunChanges(std::exchange(afterCall_, {}));
    return result;
}

// Sets error and way when it returns true. The loops go on after a failure is found, so that the
// counts of the other rules stay right.
bool FailingFiles::FailureAt(const Call& call, int& error, Way& way) {
    if (failingFrom_ != 0) {
        error = failingFrom_;
        way = Way::FromThereOn;
        return true;
    }
    // The first rule that fails the call says how; every rule counts it.
    bool fails = false;
    const auto fail = [&](int with, Way how) {
        if (std::exchange(fails, true)) return;
        error = with;
        way = how;
    };
    for (auto it = failures_.begin(); it != failures_.end();) {
        if (!it->When(call)) {
            ++it;
            continue;
        }
        fail(it->Error, it->How);
        it = it->Every ? it + 1 : failures_.erase(it);
    }
    const std::string_view op = call.Op;
    if (op == "write" || op == "pwrite") {
        for (auto it = tears_.begin(); it != tears_.end();) {
            if (::fnmatch(it->Name.c_str(), call.Path.filename().c_str(), 0) != 0) {
                ++it;
                continue;
            }
            // With Room 10 and writes of 6, 6 and 1 bytes, the first leaves 4, the second is cut
            // to 4 and leaves 0, and the third fails. A write that fits exactly is not torn; the
            // next one with bytes in it fails.
            if (it->Room >= call.Size) {
                it->Room -= call.Size;
                ++it;
                continue;
            }
            if (it->Room > 0) {
                // Written only in part: the next write fails, or the run
                // stops once these bytes are in.
                torn_ = true;
                tornAt_ = it->Room;
                stopWhenTorn_ = it->How == Way::Stop;
                it->Room = 0;
                ++it;
                continue;
            }
            fail(it->Error, it->How);
            it = tears_.erase(it);
        }
    }
    // From here on the check at the top fails each counted call with this error, whatever its name
    // or operation.
    if (fails && way == Way::FromThereOn) failingFrom_ = error;
    if (fails && way == Way::Stop && op == "close") {
        // A kill at a close is a kill at the call after it.
        stopAtNext_ = true;
        return false;
    }
    return fails;
}

void FailingFiles::StopRun() {
    // Killed: what the run holds open is let go of, and nothing more
    // reaches the disk.
    stopped_ = true;
    // The system's close is called directly, as our own Close does nothing once stopped_ is set.
    // That flag also covers code run while RunStopped unwinds: its closes report success and its
    // other calls fail with EIO.
    for (const auto& open : open_)
        ::close(open.first);
    open_.clear();
    throw RunStopped{};
}

// FailureAt has set torn_ and tornAt_ for this very write. For a stop, the shortened write is made
// first and the run ends after it, so the partial bytes are in the file.
ssize_t FailingFiles::WriteTorn(std::size_t size,
                                const std::function<ssize_t(std::size_t)>& write) {
    if (!torn_) return write(size);
    torn_ = false;
    const ssize_t written = write(std::min(size, tornAt_));
    if (std::exchange(stopWhenTorn_, false)) StopRun();
    return written;
}

// A descriptor not opened through this object gives a name such as "fd 7", which a rule can match
// like a file name.
std::string FailingFiles::NameOf(int fd) const {
    const auto held = std::find_if(open_.begin(), open_.end(),
                                   [fd](const auto& open) { return open.first == fd; });
    return held == open_.end() ? "fd " + std::to_string(fd) : held->second.string();
}

// Gives lines such as "12 rename a.tmp -> a.zkf": the call's number, the operation and the file
// names without their folders.
std::string FailingFiles::Describe(const Call& call) const {
    std::string text = std::to_string(calls_) + " " + call.Op + " " + call.Path.filename().string();
    if (!call.To.empty()) text += " -> " + call.To.filename().string();
    return text;
}

// Returns true with errno set when the call is to fail, and throws when the run is to stop; in
// both cases the caller must not make the real call.
bool FailingFiles::Fails(const Call& call) {
    if (stopped_) {
        errno = EIO;
        return true;
    }
    if (changing_) return false;
    ++calls_;
    // A rule given by a change made before the call applies to it too.
    for (auto due = ChangesAt(call, false); !due.empty(); due = ChangesAt(call, false))
        RunChanges(std::move(due));
    // Conditions for later changes are asked now, before the outcome is known, so they count
    // failing calls as well. The changes themselves wait for Made.
    afterCall_ = ChangesAt(call, true);
    const bool armed =
        armedAt_ != 0 && (calls_ == armedAt_ || (way_ == Way::FromThereOn && calls_ > armedAt_));
    // The rule function answers with an errno value, or 0 to let the call pass. Its failures are
    // logged but don't set fired_.
    const int ruled = rule_ ? rule_(call) : 0;
    Way matchedWay = Way::Once;
    int matchedError = 0;
    const bool stopsHere = std::exchange(stopAtNext_, false);
    const bool matched = !stopsHere && FailureAt(call, matchedError, matchedWay);
    // Logged before a stop can throw, so the call at which the run was killed is the last line.
    if (keepLog_)
        log_.push_back(Describe(call) +
                       (armed || ruled || matched || stopsHere ? "  (fails)"
                        : torn_ ? "  (torn after " + std::to_string(tornAt_) + " bytes)"
                                : ""));
    if ((armed || matched || stopsHere || stopWhenTorn_) && !fired_) {
        fired_ = true;
        firedAt_ = Describe(call);
    }
    // Killed before the call.
    if ((armed && way_ == Way::Stop) || (matched && matchedWay == Way::Stop) || stopsHere)
        StopRun();
    if (armed || ruled || matched) {
        torn_ = stopWhenTorn_ = false; // a write that fails writes nothing
        errno = armed ? error_ : ruled ? ruled : matchedError;
        return true;
    }
    return false;
}

bool FailingFiles::Fails(const char* op, int fd) {
    return Fails(Call{op, NameOf(fd), {}, 0});
}

// The path is kept beside the descriptor, as later calls such as read and fsync bring just the
// number and their rules need a name.
int FailingFiles::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    if (Fails(Call{"open", path, {}, flags})) return Made(-1);
    const int fd = FileSystem::Open(path, flags, mode);
    if (fd >= 0) open_.emplace_back(fd, path);
    return Made(fd);
}

// Rules see the pattern as it was passed in, while open_ gets the string as the real call leaves
// it.
int FailingFiles::MakeTemporary(std::string& pattern) {
    if (Fails(Call{"mkstemp", pattern, {}, 0})) return Made(-1);
    const int fd = FileSystem::MakeTemporary(pattern);
    if (fd >= 0) open_.emplace_back(fd, pattern);
    return Made(fd);
}

ssize_t FailingFiles::Read(int fd, void* buffer, std::size_t size) {
    return Made(Fails("read", fd) ? -1 : FileSystem::Read(fd, buffer, size));
}

ssize_t FailingFiles::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return Made(Fails("pread", fd) ? -1 : FileSystem::ReadAt(fd, buffer, size, offset));
}

// The size goes along so that FailureAt can take it off the room, and the lambda lets WriteTorn
// pass a smaller one.
ssize_t FailingFiles::Write(int fd, const void* bytes, std::size_t size) {
    return Made(
        Fails(Call{"write", NameOf(fd), {}, 0, size}) ? -1 : WriteTorn(size, [&](std::size_t n) {
            return FileSystem::Write(fd, bytes, n);
        }));
}

ssize_t FailingFiles::WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) {
    return Made(
        Fails(Call{"pwrite", NameOf(fd), {}, 0, size}) ? -1 : WriteTorn(size, [&](std::size_t n) {
            return FileSystem::WriteAt(fd, bytes, n, offset);
        }));
}

int FailingFiles::Sync(int fd) {
    return Made(Fails("fsync", fd) ? -1 : FileSystem::Sync(fd));
}

int FailingFiles::Close(int fd) {
    // A descriptor closed at the stop is not closed again: its number may
    // be another's by now.
    if (stopped_) return 0;
    // Looked up before the entry is erased, or the rules and the log would see just a number.
    const std::string name = NameOf(fd);
    std::erase_if(open_, [fd](const auto& open) { return open.first == fd; });
    // A stop is not put at a close: a kill there is a kill at the call
    // after it.
    if (armedAt_ != 0 && calls_ + 1 == armedAt_ && way_ == Way::Stop) ++armedAt_;
    const bool fails = Fails(Call{"close", name, {}, 0});
    // The real close below may change errno, so the reason given by Fails is kept and put back.
    const int why = errno;
    // A close that fails still lets go of the descriptor, as the system's
    // does.
    const int closed = FileSystem::Close(fd);
    if (fails) {
        errno = why;
        return Made(-1);
    }
    return Made(closed);
}

int FailingFiles::Truncate(int fd, off_t size) {
    return Made(Fails("ftruncate", fd) ? -1 : FileSystem::Truncate(fd, size));
}

int FailingFiles::ChangeMode(int fd, mode_t mode) {
    return Made(Fails("fchmod", fd) ? -1 : FileSystem::ChangeMode(fd, mode));
}

// Reading and setting flags share the name "fcntl", so a rule with Nth counts both kinds together.
int FailingFiles::GetFlags(int fd) {
    return Made(Fails("fcntl", fd) ? -1 : FileSystem::GetFlags(fd));
}

int FailingFiles::SetFlags(int fd, int flags) {
    return Made(Fails("fcntl", fd) ? -1 : FileSystem::SetFlags(fd, flags));
}

off_t FailingFiles::Seek(int fd, off_t offset, int whence) {
    return Made(Fails("lseek", fd) ? -1 : FileSystem::Seek(fd, offset, whence));
}

int FailingFiles::Lock(int fd, int operation) {
    return Made(Fails("flock", fd) ? -1 : FileSystem::Lock(fd, operation));
}

int FailingFiles::StatOpen(int fd, struct stat& info) {
    return Made(Fails("fstat", fd) ? -1 : FileSystem::StatOpen(fd, info));
}

int FailingFiles::Stat(const std::filesystem::path& path, struct stat& info) {
    return Made(Fails(Call{"stat", path, {}, 0}) ? -1 : FileSystem::Stat(path, info));
}

int FailingFiles::StatLink(const std::filesystem::path& path, struct stat& info) {
    return Made(Fails(Call{"lstat", path, {}, 0}) ? -1 : FileSystem::StatLink(path, info));
}

// The mode takes the place of Flags, so a rule can pick out, say, checks for W_OK.
int FailingFiles::Access(const std::filesystem::path& path, int mode) {
    return Made(Fails(Call{"faccessat", path, {}, mode}) ? -1 : FileSystem::Access(path, mode));
}

// Rules match the old name: a rename of a.tmp to b.zkf is found under "a.tmp". The flags go along
// for rules such as RefuseNameExchange.
int FailingFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                         unsigned flags) {
    return Made(Fails(Call{"rename", from, to, static_cast<int>(flags)})
                    ? -1
                    : FileSystem::Rename(from, to, flags));
}

int FailingFiles::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Made(Fails(Call{"link", from, to, 0}) ? -1 : FileSystem::Link(from, to));
}

int FailingFiles::Unlink(const std::filesystem::path& path) {
    return Made(Fails(Call{"unlink", path, {}, 0}) ? -1 : FileSystem::Unlink(path));
}

int FailingFiles::ReadLink(const std::filesystem::path& path, std::string& target) {
    return Made(Fails(Call{"readlink", path, {}, 0}) ? -1 : FileSystem::ReadLink(path, target));
}

int FailingFiles::MakeFolder(const std::filesystem::path& path, mode_t mode) {
    return Made(Fails(Call{"mkdir", path, {}, 0}) ? -1 : FileSystem::MakeFolder(path, mode));
}

// Reading a whole folder counts as one call, however many entries it has.
int FailingFiles::List(const std::filesystem::path& folder, std::vector<Entry>& entries) {
    return Made(Fails(Call{"readdir", folder, {}, 0}) ? -1 : FileSystem::List(folder, entries));
}

} // namespace tw::test
