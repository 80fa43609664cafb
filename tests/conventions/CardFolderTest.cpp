// Cards in the program folder: loading, saving, the sides' values built from
// their cards and queried through the game state.
#include "CardFixtures.h"
#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tw::conventions {
namespace {

namespace fs = std::filesystem;
using test::CardHead;
using test::CardLineText;
using test::ScriptedPrompts;

class CardFolderTest : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<deal::ProgramFolder> folder;
    ScriptedPrompts prompts;
    TTheCC card{prompts};
    deal::OptionsRec options;
    GameState state;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tw-cards-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = std::make_unique<deal::ProgramFolder>(root);
        options.CardNames[NorthSouth] = "North";
        options.CardNames[EastWest] = "East";
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Card(const std::string& name, char stayman, const std::string& range) {
        return CardHead(name) + CardLineText(30, 10, 'C', stayman, "Stay", "Stayman") + "\r\n" +
               CardLineText(40, 10, 'N', 'O', "1NAL", range) + "\r\n";
    }
};

TEST_F(CardFolderTest, MissingCardGivesTheFirstCardOfTheFolder) {
    Write("Alpha.cc", Card("Alpha", 'X', "15"));
    Write("Beta.CC", Card("Beta", 'O', "12"));
    card.CardFileName = "Gone.CC";
    prompts.ExpectMessage("The Gone.CC has been deleted!!");
    ASSERT_TRUE(card.FiletoList(*folder));
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(card.CardFileName, "Alpha.cc");
    EXPECT_EQ(card.Items[1].Text, "Alpha");
}

TEST_F(CardFolderTest, NoCardAtAllIsReported) {
    card.CardFileName = "Gone.CC";
    prompts.ExpectMessage("has been deleted").ExpectMessage("No .CC files");
    EXPECT_FALSE(card.FiletoList(*folder));
    EXPECT_TRUE(prompts.Done());
}

TEST_F(CardFolderTest, SaveAsksUnlessForcedAndWritesSorted) {
    Write("North.CC", Card("North", 'X', "15"));
    card.CardFileName = "North.CC";
    ASSERT_TRUE(card.FiletoList(*folder));
    const std::string before = Read("North.CC");

    EXPECT_FALSE(card.SaveCCFile(*folder, false)); // not modified: nothing asked, nothing written
    card.Items[2].Item.Mark = 'O';
    card.Modified = true;
    prompts.ExpectQuestion("Save the changes made to this cc (North)?", false);
    EXPECT_FALSE(card.SaveCCFile(*folder, false));
    EXPECT_TRUE(card.Modified);
    EXPECT_EQ(Read("North.CC"), before);

    prompts.ExpectQuestion("Save the changes made to this cc (North)?", true);
    EXPECT_TRUE(card.SaveCCFile(*folder, false));
    EXPECT_FALSE(card.Modified);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(Read("North.CC"), card.CardText());
    EXPECT_NE(Read("North.CC"), before);
}

// A write that fails is reported, keeps what was there and leaves the card
// marked as modified, so that the changes are not taken as saved.
TEST_F(CardFolderTest, FailedWriteKeepsTheChangesMarked) {
    Write("North.CC", Card("North", 'X', "15"));
    card.CardFileName = "North.CC";
    ASSERT_TRUE(card.FiletoList(*folder));
    // A folder in the way of the card file: the file cannot replace it.
    fs::create_directories(root / "Blocked.CC");
    Write("Blocked.CC/keep", "kept");
    card.CardFileName = "Blocked.CC";
    card.Modified = true;
    bool rebuilt = false;
    card.AfterSave = [&](const std::string&) { rebuilt = true; };
    prompts.ExpectMessage("The Blocked.CC could not be saved");
    EXPECT_FALSE(card.SaveCCFile(*folder, true));
    EXPECT_TRUE(prompts.Done());
    EXPECT_TRUE(card.Modified);
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(Read("Blocked.CC/keep"), "kept");
}

TEST_F(CardFolderTest, EachSideIsQueriedFromItsOwnCard) {
    Write("North.CC", Card("North", 'X', "15"));
    Write("East.CC", Card("East", 'O', "12"));
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    ReadCCStuff(card, *folder, options, state, EastWest);
    struct Case {
        Side side;
        bool stayman;
        int low;
    } cases[] = {{NorthSouth, true, 15}, {EastWest, false, 12}};
    for (const Case& c : cases) {
        state.ConventionSettings = c.side;
        EXPECT_EQ(state.ConventionOn("stay"), c.stayman);
        EXPECT_EQ(state.ConventionOn("STAY"), c.stayman);
        std::int32_t low = 0, high = 0;
        state.ConventionRange("1NA", low, high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.low);
    }
    // The card window holds the card built last.
    EXPECT_EQ(card.CardFileName, "East.CC");
}

TEST_F(CardFolderTest, BothSidesOnOneCardShareOneBuild) {
    Write("North.CC", Card("North", 'X', "15") + CardLineText(50, 10, 'C', 'O', "STAY", "again"));
    options.CardNames[EastWest] = "North";
    prompts.ExpectMessage("Duplicate CC code in North is: STAY");
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    ReadCCStuff(card, *folder, options, state, EastWest); // no second message
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(state.SideConventions[EastWest], state.SideConventions[NorthSouth]);
    state.ConventionSettings = EastWest;
    EXPECT_FALSE(state.ConventionOn("Stay"));
}

// The list in force is named by its side, so rebuilding that side's list is
// seen by the next query at once.
TEST_F(CardFolderTest, RebuildingTheSideInForceIsSeenAtOnce) {
    Write("East.CC", Card("East", 'O', "12"));
    ReadCCStuff(card, *folder, options, state, EastWest);
    state.ConventionSettings = EastWest;
    EXPECT_FALSE(state.ConventionOn("Stay"));
    Write("East.CC", Card("East", 'X', "12"));
    ReadCCStuff(card, *folder, options, state, EastWest);
    EXPECT_TRUE(state.ConventionOn("Stay"));
}

TEST_F(CardFolderTest, SavingACardRebuildsTheSidesThatPlayIt) {
    Write("North.CC", Card("North", 'X', "15"));
    Write("East.CC", Card("East", 'O', "12"));
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    ReadCCStuff(card, *folder, options, state, EastWest);
    card.AfterSave = [&](const std::string& base) {
        RebuildSidesPlaying(card, *folder, options, state, base);
    };
    card.CardFileName = "North.CC";
    ASSERT_TRUE(card.FiletoList(*folder));
    card.Items[2].Item.Mark = 'O'; // untick Stayman
    ASSERT_TRUE(card.SaveCCFile(*folder, true));
    state.ConventionSettings = NorthSouth;
    EXPECT_FALSE(state.ConventionOn("Stay"));
    state.ConventionSettings = EastWest;
    EXPECT_EQ(state.ConventionInt("1NAL"), 12);
}

// A card without its options line and name line still gives its values.
TEST_F(CardFolderTest, CardWithoutBookkeepingLinesGivesItsValues) {
    Write("North.CC", CardLineText(30, 10, 'C', 'X', "Stay", "Stayman") + "\r\n");
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    EXPECT_TRUE(prompts.Done());
    state.ConventionSettings = NorthSouth;
    EXPECT_TRUE(state.ConventionOn("Stay"));
}

// A card file that cannot be read (here larger than any card) is reported
// and gives the side no values.
TEST_F(CardFolderTest, UnreadableCardGivesTheSideNoValues) {
    Write("North.CC", Card("North", 'X', "15"));
    fs::resize_file(root / "North.CC", deal::MaxReadBytes + 1);
    prompts.ExpectMessage("The North.CC could not be read");
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(state.SideConventions[NorthSouth].Count(), 0u);
    state.ConventionSettings = NorthSouth;
    EXPECT_FALSE(state.ConventionOn("Stay"));
}

TEST(CardNames, BaseNameAndFileName) {
    EXPECT_EQ(CardBaseName("Std American.CC"), "Std American");
    EXPECT_EQ(CardBaseName("Precision.cc"), "Precision");
    EXPECT_EQ(CardBaseName("Std. American"), "Std. American");
}

// A card name with a dot keeps its whole name: "Std. American" is the file
// "Std. American.CC", not "Std.CC".
TEST_F(CardFolderTest, CardNameWithADotNamesItsOwnFile) {
    Write("Std.CC", Card("Wrong", 'O', "12"));
    Write("Std. American.CC", Card("Right", 'X', "15"));
    options.CardNames[NorthSouth] = "Std. American";
    ReadCCStuff(card, *folder, options, state, NorthSouth);
    EXPECT_EQ(card.CardFileName, "Std. American.CC");
    state.ConventionSettings = NorthSouth;
    EXPECT_TRUE(state.ConventionOn("Stay"));
}

} // namespace
} // namespace tw::conventions
