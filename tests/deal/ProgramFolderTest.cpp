// The program folder: where it is, its first filling from the shipped files,
// names looked up without regard to case, names that would leave the folder,
// and whole-file writes that never leave a file half written.
#include "deal/ProgramFolder.h"
#include "deal/Options.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sys/stat.h>

namespace tw::deal {
namespace {

namespace fs = std::filesystem;
using tw::test::TempFolder;

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFile(path, bytes, nullptr)) << path;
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
    EXPECT_FALSE(error.empty());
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

    EXPECT_EQ(folder.ListFiles(".CC"), (std::vector<std::string>{"Two.CC", "two.cc"}));
    EXPECT_TRUE(folder.ListFiles(".sta").empty());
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
    ASSERT_TRUE(WriteFileAtomic(file, "first", &error)) << error;
    EXPECT_EQ(Get(file), "first");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(file, std::string(5000, 'x'), &error)) << error;
    EXPECT_EQ(Get(file), std::string(5000, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(WriteFileAtomic(file, "", &error)) << error;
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
        EXPECT_FALSE(WriteFileAtomic(file, std::string(100, 'n'), &error));
    }
    EXPECT_NE(error.find("New Hands.zkf"), std::string::npos) << error;
    EXPECT_EQ(Get(file), "the old deals");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"New Hands.zkf"});

    // A folder in the way of the file.
    fs::create_directory(temp / "Saved Hands.zkf");
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(temp / "Saved Hands.zkf", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(temp / "Saved Hands.zkf"));
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"New Hands.zkf", "Saved Hands.zkf"}));

    // A missing folder.
    EXPECT_FALSE(WriteFileAtomic(temp / "none" / "x.zkf", "x", &error));
    std::string bytes;
    EXPECT_FALSE(ReadFile(temp / "none" / "x.zkf", bytes, &error));
}

} // namespace
} // namespace tw::deal
