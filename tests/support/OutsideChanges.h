#pragma once
// What other programs do to a hand file while Trickworth has it open, done
// as they do it: `cat >>` (one write at the end, opened for appending),
// `truncate -s`, `: >`, `cp` of another file (the file opened for writing,
// cut to nothing and written again: the same file), an editor's or `sed
// -i`'s save (a new file renamed over it), `touch`, `chmod 444`, `rm`
// with a folder or a pipe made in the file's place, and a program that
// holds the lock on the file; and the instant of a save at which such a
// change is made.
#include "deal/Codes.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tw::test {

inline void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("the other program could not ") + what);
}

// Another program's deal n as a tool other than Trickworth writes it: CR LF
// ends, no tables.
inline std::string OtherDealText(int n) {
    return "DEAL: " + std::to_string(n) +
           "\r\nDEALER: N\r\nVULN: NONE\r\nCARDS: N: S:AKQJ H:AKQ D:AKQ C:AKQ\r\n"
           "       E: S:T98 H:JT9 D:JT9 C:JT98\r\n       S: S:765 H:8765 D:876 C:765\r\n"
           "       W: S:432 H:432 D:5432 C:432\r\n";
}

// One write of `bytes` to the file opened with `flags` (besides O_WRONLY).
inline void WriteOnce(const std::filesystem::path& path, int flags, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | flags);
    Require(fd >= 0, "open the file");
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    ::close(fd);
}

// The cards of OtherDealText's deal, as a hand file reads them.
inline SeatArray<SuitArray<Holding>> OtherDealHoldings() {
    const char* hands[4][4] = {{"AKQ", "AKQ", "AKQ", "AKQJ"},
                               {"JT98", "JT9", "JT9", "T98"},
                               {"765", "876", "8765", "765"},
                               {"432", "5432", "432", "432"}};
    SeatArray<SuitArray<Holding>> holdings{};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            for (const char* c = hands[seat][suit]; *c; ++c) {
                const std::string ranks = "23456789TJQKA";
                holdings[seat][suit] |= Holding{1} << (ranks.find(*c) + 2);
            }
    return holdings;
}

// One write of `bytes` through a descriptor another program holds, which
// it then closes.
inline void WriteOnce(int fd, const std::string& bytes) {
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    ::close(fd);
}

inline void AppendBytes(const std::filesystem::path& path, const std::string& bytes) {
    WriteOnce(path, O_APPEND, bytes);
}

inline void CutShort(const std::filesystem::path& path, off_t size) {
    Require(::truncate(path.c_str(), size) == 0, "cut the file short");
}

// Moves the file's time of last writing a second on, as a write a moment
// later leaves it: some systems keep file times only to a few milliseconds,
// and a text of the same size written in place differs in nothing else.
inline void TimeMovesOn(const std::filesystem::path& path) {
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(1));
}

inline void WriteInPlace(const std::filesystem::path& path, const std::string& bytes) {
    WriteOnce(path, O_TRUNC, bytes);
    TimeMovesOn(path);
}

inline void ReplaceByRename(const std::filesystem::path& path, const std::string& bytes) {
    const auto temp = path.parent_path() / "sedXyZ12";
    WriteTestFile(temp, bytes);
    std::filesystem::rename(temp, path);
}

inline void Touch(const std::filesystem::path& path) {
    TimeMovesOn(path);
}

inline void MakeReadOnly(const std::filesystem::path& path) {
    Require(::chmod(path.c_str(), 0444) == 0, "make the file read-only");
}

inline void FolderInPlace(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
}

// Another program holding the lock on a file (flock(1), another Trickworth
// on it), from as soon as it can take it until it is let go.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& path) {
        if (::pipe(held_) != 0 || ::pipe(letGo_) != 0) return;
        child_ = ::fork();
        if (child_ != 0) return;
        // None of the files the test has open, the hand file among them
        // (and the lock taken on it), stays open here.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != held_[1] && fd != letGo_[0]) ::close(fd);
        tw::deal::FileLock lock;
        if (lock.Take(tw::deal::SystemFiles(), path, 10000) != tw::deal::FileLock::Result::Taken)
            ::_exit(1);
        char x = 'x';
        (void)!::write(held_[1], &x, 1);
        (void)!::read(letGo_[0], &x, 1);
        ::_exit(0);
    }
    ~LockHolder() { LetGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool WaitUntilHeld() {
        char x = 0;
        return child_ > 0 && ::read(held_[0], &x, 1) == 1;
    }
    void LetGo() {
        if (child_ <= 0) return;
        (void)!::write(letGo_[1], "x", 1);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        for (int fd : {held_[0], held_[1], letGo_[0], letGo_[1]})
            ::close(fd);
    }

private:
    pid_t child_ = -1;
    int held_[2] = {-1, -1}, letGo_[2] = {-1, -1};
};

// `rm` of the file and `mkfifo` of a pipe in its place, watched: whether any
// program has opened the pipe since (for reading or writing), as a program
// waiting at its other end would see.
class PipeInPlace {
public:
    explicit PipeInPlace(const std::filesystem::path& path) {
        std::filesystem::remove(path);
        Require(::mkfifo(path.c_str(), 0644) == 0, "make a pipe");
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        Require(watch_ >= 0 && ::inotify_add_watch(watch_, path.c_str(), IN_OPEN) >= 0,
                "watch the pipe");
    }
    ~PipeInPlace() { ::close(watch_); }
    PipeInPlace(const PipeInPlace&) = delete;
    PipeInPlace& operator=(const PipeInPlace&) = delete;

    bool Opened() const {
        alignas(inotify_event) char events[4096];
        const ssize_t n = ::read(watch_, events, sizeof events);
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        return false;
    }

private:
    int watch_ = -1;
};

// The steps of a save at which another program may change the file, each
// found by the calls the save makes on the file system:
// - Open: the file opened for the save (just before the save's first read
//   through the descriptor it opened for writing); for a whole-file save,
//   its temporary file made;
// - Intent: the intent record about to be written (before its open);
// - Write: the new bytes about to go (before the descriptor is put in
//   append mode for a new board, before the first write in place for the
//   last deal, before the first write of a whole-file save's new file);
// - Sync: the new bytes about to be synced;
// - Rename: the new file of a whole-file save about to take the file's name
//   (before its first rename);
// - Identity: the identity of the file the save leaves about to be taken
//   (its bytes synced, or a failed write put back);
// - Written: the save's writing done (the record removed and the file
//   closed; the folder synced after a whole-file save's rename).
// An append of a new board and the last deal written again in its place
// have every step but Rename; a whole-file save has Open, Write, Sync,
// Rename and Written.
enum class SaveStep { Open, Intent, Write, Sync, Rename, Identity, Written };

// Makes `change` at `step` of the first save of the kind `kind` (Appended,
// LastDealRewritten or Rewritten; None: of whichever kind comes first) that
// writes the hand file at `path` (the file itself, a link to it followed),
// once. With `writeFails`, the save's sync is the one that fails (the file
// put back as it was): its Identity and Written steps are those of a
// failed write. A step the kind does not have never comes. Given by a
// change made at a step of the save (`reached`), the step is that save's.
inline void ChangeAtStep(FailingFiles& files, deal::TZKF::SaveKind kind, SaveStep step,
                         const std::filesystem::path& path, std::function<void()> change,
                         bool writeFails = false, SaveStep reached = SaveStep::Open) {
    using Kind = deal::TZKF::SaveKind;
    using Call = FailingFiles::Call;
    using Match = FailingFiles::Match;
    const std::string file = path.filename().string();
    const Match opened{"open", file, 1, O_WRONLY | O_RDWR}, read{"pread", file},
        record{"open", "." + file + "-append", 1, O_CREAT}, appendMode{"fcntl", file},
        inPlace{"pwrite", file}, sync{"fsync", file}, look{"fstat", file},
        removed{"unlink", "." + file + "-append"}, closed{"close", file},
        made{"mkstemp", "." + file + ".??????"}, written{"write", "." + file + ".??????"},
        madeSync{"fsync", "." + file + ".??????"}, renamed{"rename", "." + file + ".??????"},
        folderClosed{"close", path.parent_path().filename().string()};
    const auto is = [](const Match& match, const Call& call) {
        return FailingFiles::Names(match, call);
    };
    // The first of the rules below to come makes the change.
    const auto once = std::make_shared<std::function<void()>>(std::move(change));
    const auto run = [once] {
        if (*once) std::exchange(*once, nullptr)();
    };
    const bool tail = kind != Kind::Rewritten,
               whole = kind == Kind::Rewritten || kind == Kind::None;
    // Whether the new bytes were synced before the rule was given.
    const bool wasSynced = reached >= SaveStep::Identity;
    switch (step) {
    case SaveStep::Open:
        if (tail)
            files.Before(
                [=, open = false](const Call& call) mutable {
                    open = open || is(opened, call);
                    return open && is(read, call);
                },
                run);
        if (whole) files.After(made, run);
        break;
    case SaveStep::Intent:
        if (tail) files.Before(record, run);
        break;
    case SaveStep::Write:
        if (kind == Kind::Appended || kind == Kind::None) files.Before(appendMode, run);
        if (kind == Kind::LastDealRewritten || kind == Kind::None) files.Before(inPlace, run);
        if (whole) files.Before(written, run);
        break;
    case SaveStep::Sync:
        if (tail) files.Before(sync, run);
        if (whole) files.Before(madeSync, run);
        break;
    case SaveStep::Rename:
        if (whole) files.Before(renamed, run);
        break;
    case SaveStep::Identity:
        // After the sync: the look at the file the save leaves, or the
        // record's removal where the write went elsewhere; after a failed
        // write, the look once the record is removed, or the close where
        // the file could not be put back.
        if (tail)
            files.Before(
                [=, synced = wasSynced, putBack = false](const Call& call) mutable {
                    if (!synced) {
                        synced = is(sync, call);
                        return false;
                    }
                    if (!writeFails) return is(look, call) || is(removed, call);
                    putBack = putBack || is(removed, call);
                    return is(closed, call) || (putBack && is(look, call));
                },
                run);
        break;
    case SaveStep::Written:
        if (tail)
            files.After(
                [=, synced = wasSynced, gone = false, shut = false](const Call& call) mutable {
                    if (!synced) {
                        synced = is(sync, call);
                        return false;
                    }
                    gone = gone || is(removed, call);
                    shut = shut || is(closed, call);
                    return shut && (gone || writeFails);
                },
                run);
        if (whole)
            files.After(
                [=, moved = false](const Call& call) mutable {
                    moved = moved || is(renamed, call);
                    return moved && is(folderClosed, call);
                },
                run);
        break;
    }
}

} // namespace tw::test
