// The program folder: where it is, its first filling from the shipped files,
// names looked up without regard to case, names that would leave the folder,
// and whole-file writes that never leave a file half written.
#include "deal/ProgramFolder.h"
#include "deal/Options.h"
#include "support/FailingFiles.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/WithoutWriteAccess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw::deal {
namespace {

namespace fs = std::filesystem;
using tw::test::TempFolder;

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFile(SystemFiles(), path, bytes, nullptr)) << path;
    return bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProgramFolder, IsFoundFromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::string folder;
    };
    const Case cases[] = {
        {{{"TRICKWORTH_HOME", "/games/tw"}, {"HOME", "/home/ann"}}, "/games/tw"},
        {{{"TRICKWORTH_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/Trickworth"},
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/Trickworth"},
        // A relative XDG data folder is not to be used.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/Trickworth"},
        {{{"HOME", "/home/bob"}}, "/home/bob/.local/share/Trickworth"},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(LocateProgramFolder(env), fs::path(c.folder)) << c.folder;
    }
}

TEST(ProgramFolder, FirstStartCopiesTheShippedFilesWithoutOverwriting) {
    TempFolder temp;
    fs::create_directory(temp / "data");
    Put(temp / "data" / "Alerts.TXT", "shipped alerts");
    Put(temp / "data" / "Std American.CC", "shipped card");
    fs::create_directory(temp / "data" / "help");
    fs::create_directory(temp / "drawn");
    Put(temp / "drawn" / "CardDeck.bmp", "drawn images");
    fs::create_directories(temp / "home");
    // The player's own copy, under another case of the same name, is kept.
    Put(temp / "home" / "alerts.txt", "my alerts");

    ProgramFolder folder(temp / "home");
    std::string error;
    ASSERT_TRUE(folder.Prepare({temp / "data", temp / "drawn", temp / "none"}, &error)) << error;
    EXPECT_EQ(Names(temp / "home"),
              (std::vector<std::string>{"CardDeck.bmp", "Std American.CC", "alerts.txt"}));
    EXPECT_EQ(Get(temp / "home" / "alerts.txt"), "my alerts");
    EXPECT_EQ(Get(temp / "home" / "Std American.CC"), "shipped card");
}

TEST(ProgramFolder, IsMadeWhenMissingAndNotRefilledOnceInUse) {
    TempFolder temp;
    fs::create_directory(temp / "data");
    Put(temp / "data" / "Alerts.TXT", "shipped alerts");
    ProgramFolder folder(temp / "a" / "b");
    ASSERT_TRUE(folder.Prepare({temp / "data"}, nullptr));
    EXPECT_TRUE(folder.Exists("Alerts.TXT"));

    // Once the program has run there (the options file exists), a file the
    // player removed stays removed.
    Put(temp / "a" / "b" / OptionsFileName, "");
    ASSERT_TRUE(folder.Remove("alerts.TXT", nullptr));
    ASSERT_TRUE(folder.Prepare({temp / "data"}, nullptr));
    EXPECT_FALSE(folder.Exists("Alerts.TXT"));

    // A file standing where the folder should be is reported.
    Put(temp / "plain", "x");
    std::string error;
    EXPECT_FALSE(ProgramFolder(temp / "plain").Prepare({temp / "data"}, &error));
    EXPECT_EQ(error, "cannot create the program folder " + (temp / "plain").string() +
                         ": Not a directory");
    // And so is one standing where a folder above it should be.
    EXPECT_FALSE(ProgramFolder(temp / "plain" / "a" / "b").Prepare({temp / "data"}, &error));
    EXPECT_EQ(error, "cannot create the program folder " + (temp / "plain" / "a" / "b").string() +
                         ": Not a directory");

    // The folder is made, and filled, through its file system: one that
    // refuses to make it gives its reason.
    test::FailingFiles refusing;
    refusing.FailAt({"mkdir", "c"}, EACCES);
    EXPECT_FALSE(ProgramFolder(temp / "c", refusing).Prepare({temp / "data"}, &error));
    EXPECT_EQ(error,
              "cannot create the program folder " + (temp / "c").string() + ": Permission denied");
    EXPECT_FALSE(fs::exists(temp / "c"));
}

TEST(ProgramFolder, NamesAreLookedUpWithoutRegardToCase) {
    TempFolder temp;
    ProgramFolder folder(temp.Path());
    Put(temp / "Alerts.TXT", "alerts");
    std::string bytes;
    ASSERT_TRUE(folder.Read("alerts.txt", bytes, nullptr));
    EXPECT_EQ(bytes, "alerts");
    EXPECT_TRUE(folder.Exists("ALERTS.TXT"));
    EXPECT_FALSE(folder.Exists("Alerts.TX"));

    // Writing under another case replaces the file that is there.
    ASSERT_TRUE(folder.Write("ALERTS.txt", "new", nullptr));
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"Alerts.TXT"});
    EXPECT_EQ(Get(temp / "Alerts.TXT"), "new");

    // An exact match wins over one that differs only in case.
    Put(temp / "two.cc", "lower");
    Put(temp / "Two.CC", "upper");
    EXPECT_EQ(folder.PathOf("Two.CC"), temp / "Two.CC");
    EXPECT_EQ(folder.PathOf("two.cc"), temp / "two.cc");
    // A name not there at all stands as given.
    EXPECT_EQ(folder.PathOf("New Hands.zkf"), temp / "New Hands.zkf");

    std::vector<std::string> names;
    ASSERT_TRUE(folder.ListFiles(".CC", names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"Two.CC", "two.cc"}));
    ASSERT_TRUE(folder.ListFiles(".sta", names, nullptr));
    EXPECT_TRUE(names.empty());
}

TEST(ProgramFolder, NamesThatWouldLeaveTheFolderAreRefused) {
    TempFolder temp;
    fs::create_directory(temp / "home");
    Put(temp / "secret", "keep out");
    ProgramFolder folder(temp / "home");
    using namespace std::string_view_literals;
    for (std::string_view n : {"../secret"sv, ".."sv, "."sv, ""sv, "a/b"sv, "..\\secret"sv,
                               "/etc/passwd"sv, "tab\there"sv, "nul\0x"sv}) {
        const std::string name(n);
        EXPECT_FALSE(IsPlainFileName(n)) << name;
        EXPECT_THROW(folder.PathOf(n), std::invalid_argument) << name;
        EXPECT_FALSE(folder.Exists(n)) << name;
        std::string bytes, error;
        EXPECT_FALSE(folder.Read(n, bytes, &error)) << name;
        EXPECT_FALSE(folder.Write(n, "x", &error)) << name;
        EXPECT_FALSE(folder.Remove(n, &error)) << name;
    }
    EXPECT_EQ(Get(temp / "secret"), "keep out");
    EXPECT_TRUE(fs::is_empty(temp / "home"));
    for (const char* name : {"Options.DAT", "Std American.CC", "..hidden", "a..b", "J\xF6rg.sta"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
}

TEST(ProgramFolder, AnyTextMapsToAPlainFileName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Anonymous", "Anonymous"},
        {"J\xF6rg M\xFCller", "J\xF6rg M\xFCller"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b", "a_b"},
        {"..", "_.."},
        {".", "_."},
        {"", "_"},
        {"line\nbreak", "line_break"},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(SafeFileName(text), name) << text;
        EXPECT_TRUE(IsPlainFileName(SafeFileName(text))) << text;
    }
}

TEST(ProgramFolder, AtomicWriteReplacesTheWholeFile) {
    TempFolder temp;
    const fs::path file = temp / "New Hands.zkf";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(SystemFiles(), file, "first", &error)) << error;
    EXPECT_EQ(Get(file), "first");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(SystemFiles(), file, std::string(5000, 'x'), &error)) << error;
    EXPECT_EQ(Get(file), std::string(5000, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(WriteFileAtomic(SystemFiles(), file, "", &error)) << error;
    EXPECT_EQ(Get(file), "");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"New Hands.zkf"});
}

TEST(ProgramFolder, FailedWriteKeepsTheOldFileAndLeavesNoLitter) {
    TempFolder temp;
    const fs::path file = temp / "New Hands.zkf";
    Put(file, "the old deals");
    std::string error;
    {
        tw::test::FileSizeLimit full(16); // the disk fills up part way through
        EXPECT_FALSE(WriteFileAtomic(SystemFiles(), file, std::string(100, 'n'), &error));
    }
    EXPECT_NE(error.find("New Hands.zkf"), std::string::npos) << error;
    EXPECT_EQ(Get(file), "the old deals");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"New Hands.zkf"});

    // A folder in the way of the file.
    fs::create_directory(temp / "Saved Hands.zkf");
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(SystemFiles(), temp / "Saved Hands.zkf", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(temp / "Saved Hands.zkf"));
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"New Hands.zkf", "Saved Hands.zkf"}));

    // A missing folder.
    EXPECT_FALSE(WriteFileAtomic(SystemFiles(), temp / "none" / "x.zkf", "x", &error));
    std::string bytes;
    EXPECT_FALSE(ReadFile(SystemFiles(), temp / "none" / "x.zkf", bytes, &error));
}

// Only regular files are read, and none larger than the program writes: a
// folder of that name used to read as a size of 2^63-1 and abort the
// program, a pipe to hold its start-up for ever.
TEST(ProgramFolder, ReadsOnlyRegularFilesOfABoundedSize) {
    TempFolder temp;
    fs::create_directory(temp / "Ann.sta");
    ASSERT_EQ(::mkfifo((temp / "Bob.sta").c_str(), 0644), 0);
    Put(temp / "Big.zkf", std::string(5000, 'x'));
    ProgramFolder folder(temp.Path());
    for (const char* name : {"Ann.sta", "Bob.sta"}) {
        std::string bytes = "unchanged", error;
        EXPECT_FALSE(folder.Read(name, bytes, &error)) << name;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_EQ(bytes, "unchanged");
    }
    std::string bytes, error;
    EXPECT_FALSE(folder.Read("Big.zkf", bytes, &error, 4999));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
    ASSERT_TRUE(folder.Read("Big.zkf", bytes, &error, 5000)) << error;
    EXPECT_EQ(bytes.size(), 5000u);
    EXPECT_TRUE(folder.Holds("Ann.sta"));
    EXPECT_FALSE(folder.Exists("Ann.sta"));
    EXPECT_FALSE(folder.Holds("Carol.sta"));
}

// A look that fails is no answer: a listing that fails is no empty folder
// (it was, and the start dealt the numbers of the boards set aside again);
// a name that cannot be looked at is neither there nor absent; and a file
// is read-only only when a look that went through shows it (a failed
// access check made it "read-only"), its file system mounted read-only
// being told apart.
TEST(ProgramFolder, ALookThatFailsIsNoAnswer) {
    TempFolder temp;
    tw::test::FailingFiles files;
    ProgramFolder folder(temp.Path(), files);
    std::vector<std::string> names{"stale"};
    std::string error;
    ASSERT_TRUE(folder.ListFiles(".zkf", names, &error)) << error;
    EXPECT_TRUE(names.empty());
    Put(temp / "New Hands.zkf", "deals");
    Put(temp / "Club.zkf", "deals");
    fs::create_symlink(temp / "Club.zkf", temp / "Linked.zkf");
    fs::create_symlink(temp / "nowhere.zkf", temp / "Dangling.zkf");
    ASSERT_TRUE(folder.ListFiles(".zkf", names, &error));
    EXPECT_EQ(names, (std::vector<std::string>{"Club.zkf", "Linked.zkf", "New Hands.zkf"}));

    const auto failing = [&](std::string op, int error) {
        files.FailWhere([op, error](const tw::test::FailingFiles::Call& call) {
            return call.Op == op ? error : 0;
        });
    };
    failing("readdir", EIO);
    EXPECT_FALSE(folder.ListFiles(".zkf", names, &error));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(error, "the program folder could not be listed: Input/output error");

    const fs::path file = temp / "New Hands.zkf";
    const struct {
        const char* what;
        const char* op;
        int error;
        fs::path path;
        bool ofLink;
        FileLook::Found found;
    } looks[] = {
        {"a file", "", 0, file, false, FileLook::Found::File},
        {"a link, not followed", "", 0, temp / "Linked.zkf", true, FileLook::Found::Link},
        {"a folder", "", 0, temp.Path(), false, FileLook::Found::Folder},
        {"nothing there", "", 0, temp / "Old Hands.zkf", false, FileLook::Found::Nothing},
        {"a path through a file", "", 0, file / "x", false, FileLook::Found::Nothing},
        {"a failing stat", "stat", EIO, file, false, FileLook::Found::NotLooked},
        {"a failing lstat", "lstat", ENOMEM, file, true, FileLook::Found::NotLooked},
    };
    for (const auto& c : looks) {
        SCOPED_TRACE(c.what);
        failing(c.op, c.error);
        const FileLook look = LookAt(files, c.path, c.ofLink);
        EXPECT_EQ(look.What, c.found);
        if (c.error != 0) {
            EXPECT_EQ(look.Error, c.error);
        }
        EXPECT_EQ(look.Looked(), c.found != FileLook::Found::NotLooked);
        FileIdentity identity;
        if (!c.ofLink) {
            EXPECT_EQ(IdentifyFile(files, c.path, identity), c.found == FileLook::Found::File);
        }
    }
    failing("stat", EIO);
    EXPECT_FALSE(PathIsAbsent(files, temp / "Old Hands.zkf"));
    EXPECT_FALSE(PathExists(files, file));
    EXPECT_EQ(folder.Unwritable(), "") << "a folder that cannot be looked at is not gone";

    const struct {
        const char* what;
        const char* op;
        int error;
        fs::perms perms;
        Writes verdict;
    } writes[] = {
        {"writable", "", 0, fs::perms::owner_read | fs::perms::owner_write, Writes::Taken},
        {"no write permission", "", 0, fs::perms::owner_read, Writes::ReadOnly},
        {"access refused", "faccessat", EACCES, fs::perms::owner_all, Writes::ReadOnly},
        {"mounted read-only", "faccessat", EROFS, fs::perms::owner_all, Writes::MountedReadOnly},
        {"a failing access check", "faccessat", EIO, fs::perms::owner_all, Writes::NotLooked},
        {"a failing stat", "stat", EIO, fs::perms::owner_read, Writes::NotLooked},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.what);
        fs::permissions(file, c.perms);
        failing(c.op, c.error);
        const WriteLook look = LookAtWrites(files, file);
        EXPECT_EQ(look.Verdict, c.verdict);
        if (c.error != 0) {
            EXPECT_EQ(look.Error, c.error);
        }
        EXPECT_EQ(IsReadOnlyFile(files, file),
                  c.verdict == Writes::ReadOnly || c.verdict == Writes::MountedReadOnly);
    }
    failing("", 0);
    EXPECT_EQ(LookAtWrites(files, temp / "Old Hands.zkf").Verdict, Writes::NoFile);
}

TEST(ProgramFolder, TextLinesDropEveryCarriageReturnAndAByteOrderMark) {
    EXPECT_EQ(SplitTextLines("\xEF\xBB\xBF  1Forcing\r\r\nB\r\nC\nD"),
              (std::vector<std::string>{"  1Forcing", "B", "C", "D"}));
    EXPECT_EQ(SplitTextLines("A\n\nB\n"), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(SplitTextLines("mid\xEF\xBB\xBF"), std::vector<std::string>{"mid\xEF\xBB\xBF"});
    EXPECT_TRUE(SplitTextLines("").empty());
}

// A save killed part-way leaves its temporary file; the next start removes
// those, and only those.
TEST(ProgramFolder, StaleTemporaryFilesAreRemoved) {
    TempFolder temp;
    for (const char* name : {".New Hands.zkf.a1B2c3", ".Options.DAT.XXXXXX", "New Hands.zkf",
                             ".Trickworth.lock", ".hidden", "Notes.zkf.abcdef", ".x.abc-de"})
        Put(temp / name, "bytes");
    fs::create_directory(temp / ".Ann.sta.zzzzzz");
    ProgramFolder(temp.Path()).RemoveStaleTemporaryFiles();
    EXPECT_EQ(Names(temp.Path()),
              (std::vector<std::string>{".Ann.sta.zzzzzz", ".Trickworth.lock", ".hidden",
                                        ".x.abc-de", "New Hands.zkf", "Notes.zkf.abcdef"}));
}

// One run at a time holds the folder; a run that is killed lets go of it.
TEST(ProgramFolder, LockIsHeldByOneRunAndFreedWhenItIsKilled) {
    TempFolder temp;
    ProgramFolder folder(temp.Path());
    std::string error;
    {
        FolderLock first;
        ASSERT_EQ(first.Acquire(folder, &error), FolderLock::Result::Taken) << error;
        FolderLock second;
        EXPECT_EQ(second.Acquire(folder, &error), FolderLock::Result::InUse);
        EXPECT_NE(error.find("another copy"), std::string::npos) << error;
        EXPECT_FALSE(second.Held());
        first.Release();
        EXPECT_EQ(second.Acquire(folder, &error), FolderLock::Result::Taken) << error;
    }

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        char c = held.Acquire(folder, nullptr) == FolderLock::Result::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(folder, &error), FolderLock::Result::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.Acquire(folder, &error), FolderLock::Result::Taken) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

// A folder the program cannot write in is not taken for one another copy
// holds, whether its lock file is still to be made or is left from an
// earlier run (and can be opened).
TEST(ProgramFolder, LockOfAFolderThatCannotBeWrittenSaysSo) {
    for (bool lockFileLeft : {false, true}) {
        SCOPED_TRACE(lockFileLeft ? "lock file left" : "no lock file");
        TempFolder temp;
        ProgramFolder folder(temp.Path());
        if (lockFileLeft) {
            Put(temp / FolderLock::FileName, "");
            fs::permissions(temp / FolderLock::FileName, fs::perms::all);
        }
        const std::string result = tw::test::WithoutWriteAccess(temp.Path(), [&] {
            FolderLock lock;
            std::string error;
            const FolderLock::Result r = lock.Acquire(folder, &error);
            return std::string(r == FolderLock::Result::NotWritable ? "not writable: "
                               : r == FolderLock::Result::InUse     ? "in use: "
                                                                    : "taken: ") +
                   error + (lock.Held() ? " (held)" : "");
        });
        EXPECT_EQ(result.rfind("not writable: ", 0), 0u) << result;
        EXPECT_NE(result.find(temp.Path().string()), std::string::npos) << result;
        EXPECT_EQ(result.find("held"), std::string::npos) << result;
        // Writable again, the folder is taken as usual.
        FolderLock lock;
        std::string error;
        EXPECT_EQ(lock.Acquire(folder, &error), FolderLock::Result::Taken) << error;
    }
}

} // namespace
} // namespace tw::deal
