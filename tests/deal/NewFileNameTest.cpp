// New files that never replace an earlier one (the PDF a print writes when
// the machine has no printer): the numbered names, the stem made a plain
// UTF-8 name, and the first free name made in the folder while every file,
// folder and link already there is left as it was.
#include "deal/NewFileName.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WithoutWriteAccess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::deal {
namespace {

namespace fs = std::filesystem;
using tw::test::TempFolder;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(NewFileName, TheFirstNameIsTheStemThenTheNumbersFromTwo) {
    EXPECT_EQ(NumberedFileName("Score Book", ".pdf", 1), "Score Book.pdf");
    EXPECT_EQ(NumberedFileName("Score Book", ".pdf", 2), "Score Book 2.pdf");
    EXPECT_EQ(NumberedFileName("Score Book", ".pdf", 3), "Score Book 3.pdf");
    EXPECT_EQ(NumberedFileName("Match Score Pad", ".pdf", 10), "Match Score Pad 10.pdf");
}

TEST(NewFileName, ALongStemIsCutToFitTheLongestNameAtACharactersStart) {
    const std::string stem(300, 'a');
    const std::string name = NumberedFileName(stem, ".pdf", 1);
    EXPECT_EQ(name.size(), MaxFileNameBytes);
    EXPECT_EQ(name, std::string(MaxFileNameBytes - 4, 'a') + ".pdf");
    EXPECT_EQ(NumberedFileName(stem, ".pdf", 12).size(), MaxFileNameBytes);
    // "é" is two bytes; a cut between them would leave half a character.
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";
    const std::string cut = NumberedFileName(accents, ".pdf", 2);
    EXPECT_EQ(cut, accents.substr(0, 248) + " 2.pdf");
    EXPECT_LE(cut.size(), MaxFileNameBytes);
    // A stem that fits is never cut.
    EXPECT_EQ(NumberedFileName(std::string(251, 'b'), ".pdf", 1).size(), 255u);
}

TEST(NewFileName, TheStemIsAPlainUtf8Name) {
    EXPECT_EQ(FileStem("Score Book"), "Score Book");
    EXPECT_EQ(FileStem("../Outside"), ".._Outside");
    EXPECT_EQ(FileStem("a/b\\c\nd"), "a_b_c_d");
    EXPECT_EQ(FileStem(""), "_");
    EXPECT_EQ(FileStem(".."), "_..");
    EXPECT_EQ(FileStem("Caf\xC3\xA9"), "Caf\xC3\xA9") << "UTF-8 kept";
    EXPECT_EQ(FileStem("Caf\xE9"), "Caf\xC3\xA9") << "Windows-1252 written in UTF-8";
    // Not UTF-8: an overlong "/", a surrogate.
    EXPECT_EQ(FileStem("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(FileStem("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");
}

TEST(NewFileName, AFreeNameIsMadeEmpty) {
    TempFolder temp;
    std::string error;
    const fs::path made =
        CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error);
    EXPECT_EQ(made, temp / "Score Book.pdf") << error;
    EXPECT_TRUE(fs::is_regular_file(made));
    EXPECT_EQ(fs::file_size(made), 0u);
}

TEST(NewFileName, ANameTakenIsPassedOverAndItsBytesLeftAsTheyWere) {
    TempFolder temp;
    tw::test::WriteTestFile(temp / "Score Book.pdf", "the table results");
    std::string error;
    const fs::path second =
        CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error);
    EXPECT_EQ(second, temp / "Score Book 2.pdf") << error;
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Score Book.pdf"), "the table results");
    tw::test::WriteTestFile(second, "the player results");
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error),
              temp / "Score Book 3.pdf");
    EXPECT_EQ(tw::test::ReadTestFile(second), "the player results");
    // Another kind of print has names of its own.
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), temp.Path(), "Match Score Pad", ".pdf", &error),
              temp / "Match Score Pad.pdf");
}

TEST(NewFileName, TheFirstFreeNumberIsTaken) {
    TempFolder temp;
    tw::test::WriteTestFile(temp / "Score Book.pdf", "1");
    tw::test::WriteTestFile(temp / "Score Book 3.pdf", "3");
    std::string error;
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error),
              temp / "Score Book 2.pdf");
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error),
              temp / "Score Book 4.pdf");
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Score Book 3.pdf"), "3");
}

// A folder or a symbolic link of the name takes it too: a link is never
// followed, not even one leading to no file, which would make a file
// elsewhere.
TEST(NewFileName, FoldersAndLinksAreNeverWrittenThrough) {
    TempFolder temp;
    TempFolder elsewhere;
    fs::create_directory(temp / "Score Book.pdf");
    fs::create_symlink(elsewhere / "made there.pdf", temp / "Score Book 2.pdf");
    tw::test::WriteTestFile(elsewhere / "kept.pdf", "kept");
    fs::create_symlink(elsewhere / "kept.pdf", temp / "Score Book 3.pdf");
    std::string error;
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), temp.Path(), "Score Book", ".pdf", &error),
              temp / "Score Book 4.pdf");
    EXPECT_EQ(Names(elsewhere.Path()), std::vector<std::string>{"kept.pdf"});
    EXPECT_EQ(tw::test::ReadTestFile(elsewhere / "kept.pdf"), "kept");
    EXPECT_TRUE(fs::is_directory(temp / "Score Book.pdf"));
}

// A card's name becomes the stem: it cannot lead out of the folder.
TEST(NewFileName, AStemCannotLeaveTheFolder) {
    TempFolder outer;
    const fs::path folder = outer / "program";
    fs::create_directory(folder);
    std::string error;
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), folder, "../Outside", ".pdf", &error),
              folder / ".._Outside.pdf");
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), folder, "..", ".pdf", &error), folder / "_...pdf");
    EXPECT_EQ(CreateNumberedFile(SystemFiles(), folder, "/etc/x", ".pdf", &error),
              folder / "_etc_x.pdf");
    EXPECT_EQ(Names(outer.Path()), std::vector<std::string>{"program"});
    // An extension that is not plain makes nothing.
    EXPECT_TRUE(CreateNumberedFile(SystemFiles(), folder, "Card", "/../x.pdf", &error).empty());
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    EXPECT_EQ(Names(outer.Path()), std::vector<std::string>{"program"});
}

TEST(NewFileName, NoNameMadeSaysWhy) {
    TempFolder temp;
    std::string error;
    // Every name taken.
    tw::test::WriteTestFile(temp / "Pad.pdf", "1");
    tw::test::WriteTestFile(temp / "Pad 2.pdf", "2");
    EXPECT_TRUE(CreateNumberedFile(SystemFiles(), temp.Path(), "Pad", ".pdf", &error, 2).empty());
    EXPECT_EQ(error, "every name from Pad.pdf to Pad 2.pdf is taken in " + temp.Path().string());
    // A folder that is not there.
    error.clear();
    EXPECT_TRUE(CreateNumberedFile(SystemFiles(), temp / "gone", "Pad", ".pdf", &error).empty());
    EXPECT_NE(error.find("cannot make " + (temp / "gone" / "Pad.pdf").string()), std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(temp / "gone"));
    // No folder at all: never the working folder.
    error.clear();
    EXPECT_TRUE(CreateNumberedFile(SystemFiles(), {}, "Pad", ".pdf", &error).empty());
    EXPECT_EQ(error, "no folder was given for Pad.pdf");
    // A folder that cannot be written in.
    const fs::path locked = temp / "locked";
    fs::create_directory(locked);
    const std::string said = test::WithoutWriteAccess(locked, [&] {
        std::string why;
        const fs::path made = CreateNumberedFile(SystemFiles(), locked, "Pad", ".pdf", &why);
        return made.empty() ? why : "made " + made.string();
    });
    EXPECT_NE(said.find("cannot make " + (locked / "Pad.pdf").string() + ": "), std::string::npos)
        << said;
    EXPECT_TRUE(Names(locked).empty());
    // A disk that fails the making of the file: its reason, no file.
    test::FailingFiles failing;
    failing.FailAt({"open", "Pad.pdf"}, EIO);
    error.clear();
    EXPECT_TRUE(CreateNumberedFile(failing, locked, "Pad", ".pdf", &error).empty());
    EXPECT_EQ(error, "cannot make " + (locked / "Pad.pdf").string() + ": Input/output error");
    EXPECT_TRUE(Names(locked).empty());
}

} // namespace
} // namespace tw::deal
