// The card window's file commands and team choice over a program folder.
#include "conventions/CardFileCommands.h"
#include "CardFixtures.h"
#include "conventions/CardEditing.h"
#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tw::conventions {
namespace {

namespace fs = std::filesystem;
using test::CardHead;
using test::CardLineText;
using test::ScriptedPrompts;

// Runs the card file commands against a real temporary folder of three small cards, with scripted
// prompts standing in for the user. SetUp writes the cards and makes North and East the two sides'
// cards, so Spare is in the folder but played by neither side. Tests of a side's values first have
// them built into state from a card file, then read them back through StaymanOn. A message or
// question is queued on prompts before the call that raises it, and prompts.Done() then checks
// that the script was used up.
class CardFileCommandsTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    // Built from temp's path, so temp has to stay declared above it: members are initialised in
    // declaration order.
    deal::ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    deal::OptionsRec options;
    GameState state;

    void SetUp() override {
        options.CardNames[NorthSouth] = "North";
        options.CardNames[EastWest] = "East";
        // 'X' is a ticked Stayman and 'O' an unticked one. Only East has it off, so values taken
        // from Spare can be told from East's.
        Write("North.CC", Card("North", 'X'));
        Write("East.CC", Card("East", 'O'));
        Write("Spare.CC", Card("Spare", 'X'));
    }
    // An empty folder argument means the program folder. Binary mode keeps the "\r\n" line ends as
    // given, and the temporary stream closes the file before the next statement runs.
    void Write(const std::string& name, const std::string& text, const fs::path& where = {}) {
        std::ofstream((where.empty() ? temp.Path() : where) / name, std::ios::binary) << text;
    }
    // CardHead supplies items 0 and 1, the options line and the name line, so Stayman is item 2.
    // The tests below rely on these indexes.
    static std::string Card(const std::string& name, char stayman) {
        return CardHead(name) + CardLineText(30, 10, 'C', stayman, "Stay", "Stayman") + "\r\n";
    }
    // Leaves the given side in force in state, since ConventionOn answers for whichever side
    // ConventionSettings names.
    bool StaymanOn(Side side) {
        state.ConventionSettings = side;
        return state.ConventionOn("Stay");
    }
};

TEST_F(CardFileCommandsTest, TabsAreTheCardsBaseNamesAndNewOnesGoInOrder) {
    std::vector<std::string> tabs;
    ASSERT_TRUE(CardTabs(folder, tabs));
    EXPECT_EQ(tabs, (std::vector<std::string>{"East", "North", "Spare"}));
    // The lookup ignores both letter case and the extension, so "NORTH.cc" finds the tab "North"
    // at index 1.
    EXPECT_EQ(TabOf(tabs, "NORTH.cc"), 1u);
    EXPECT_FALSE(TabOf(tabs, "West.CC"));
    EXPECT_EQ(InsertTab(tabs, "Mine"), 1u);
    EXPECT_EQ(InsertTab(tabs, "Zulu"), 4u);
    // Letter case counts: lower-case letters sort after every capital.
    EXPECT_EQ(InsertTab(tabs, "acol"), 5u);
    EXPECT_EQ(tabs, (std::vector<std::string>{"East", "Mine", "North", "Spare", "Zulu", "acol"}));
}

TEST_F(CardFileCommandsTest, SaveAsRefusesAnExistingNameAndAnotherExtension) {
    struct Case {
        std::string name, fragment;
    } cases[] = {
        {"North.CC", "This file already exists. Use \"File|Save\""},
        {"north.cc", "This file already exists"},
        {"Mine.txt", "You may not change the file extension"},
        {"Mine", "You may not change the file extension"},
        {std::string(31, 'a') + ".CC", "at most 30 characters"},
        {"Mine.CC", ""},
        {"Mine.cc", ""},
    };
    for (const Case& c : cases) {
        const std::string refusal = SaveAsRefusal(folder, c.name);
        // An empty fragment marks a name that is accepted. It needs its own branch because
        // find("") succeeds on every string, so a refusal would pass unnoticed.
        if (c.fragment.empty())
            EXPECT_EQ(refusal, "") << c.name;
        else
            EXPECT_NE(refusal.find(c.fragment), std::string::npos) << c.name << ": " << refusal;
    }
}

TEST_F(CardFileCommandsTest, DeletingACardInPlayOrTheLastCardIsRefused) {
    // The last argument is the number of cards. With 3 only the cards in play are refused; with 1
    // even Spare is, though no side plays it.
    EXPECT_EQ(DeleteCardRefusal("east.cc", options, 3),
              "You must first select a different CC to play E-W before you may delete this CC");
    EXPECT_NE(DeleteCardRefusal("North.CC", options, 3).find("N-S"), std::string::npos);
    // North-South is named first when both sides play the card.
    options.CardNames[EastWest] = "North";
    EXPECT_NE(DeleteCardRefusal("North.CC", options, 3).find("N-S"), std::string::npos);
    EXPECT_EQ(DeleteCardRefusal("Spare.CC", options, 3), "");
    EXPECT_NE(DeleteCardRefusal("Spare.CC", options, 1).find("only CC"), std::string::npos);

    const std::vector<std::string> tabs{"East", "North", "Spare"};
    // Both results are the first tab left: without East that is North, and without Spare, the last
    // tab, it is East.
    EXPECT_EQ(TabAfterDelete(tabs, 0), "North");
    EXPECT_EQ(TabAfterDelete(tabs, 2), "East");
}

// The team choice builds the side's values from the file and leaves the card
// being edited, with its unsaved change, as it is.
TEST_F(CardFileCommandsTest, TeamChoiceKeepsTheShownCardAndItsEdits) {
    TTheCC shown(prompts);
    shown.CardFileName = "North.CC";
    ASSERT_TRUE(shown.FiletoList(folder));
    ChkButton(shown, 2, true); // untick Stayman, unsaved
    ASSERT_TRUE(shown.Modified);

    ASSERT_TRUE(TeamButClick(folder, options, state, EastWest, "Spare", prompts));
    EXPECT_EQ(options.CardNames[EastWest], "Spare");
    // True can only come from Spare's file, because East's file has Stayman off and the shown card
    // has just been unticked.
    EXPECT_TRUE(StaymanOn(EastWest));
    EXPECT_EQ(shown.CardFileName, "North.CC");
    EXPECT_EQ(shown.Items[2].Item.Mark, 'O');
    EXPECT_TRUE(shown.Modified);
    EXPECT_EQ(shown.Items[1].Text, "North");

    // The same card for both sides: East-West gets North-South's values.
    ASSERT_TRUE(TeamButClick(folder, options, state, NorthSouth, "Spare", prompts));
    EXPECT_TRUE(TeamButClick(folder, options, state, EastWest, "Spare", prompts));
    EXPECT_EQ(state.SideConventions[EastWest].Count(), state.SideConventions[NorthSouth].Count());
    EXPECT_TRUE(prompts.Done());

    // One character over the limit of 30: the choice fails and the side keeps the card name it
    // had.
    EXPECT_FALSE(TeamButClick(folder, options, state, EastWest, std::string(31, 'x'), prompts));
    EXPECT_EQ(options.CardNames[EastWest], "Spare");
}

TEST_F(CardFileCommandsTest, SavingRebuildsTheSidesPlayingTheCardWithoutReloadingIt) {
    // Builds North-South from the file while Stayman is still ticked there, so the false answer
    // after saving comes from the rebuild.
    TeamButClick(folder, options, state, NorthSouth, "North", prompts);
    TTheCC shown(prompts);
    shown.CardFileName = "North.CC";
    ASSERT_TRUE(shown.FiletoList(folder));
    // The hook receives the card's base name. The shown card is not handed to the rebuild, which
    // therefore cannot load another file into it.
    shown.AfterSave = [&](const std::string& base) {
        RebuildSidesPlaying(folder, options, state, base, prompts);
    };
    // Select the check item, untick it, save: North-South reads the new value
    // and the shown card keeps its items where they were.
    AddItem(shown, 500, 10); // sorts before the check item on saving
    ChkButton(shown, 2, true);
    // Passing true saves without asking, so no question is queued.
    ASSERT_TRUE(shown.SaveCCFile(folder, true));
    EXPECT_FALSE(StaymanOn(NorthSouth));
    // These are the positions from before the save: Stayman was loaded as item 2 and the added
    // item was appended as item 3. Sorting the shown list itself would break indexes held by the
    // window.
    EXPECT_EQ(shown.Items[2].Item.Code, "Stay");
    EXPECT_EQ(shown.Items[3].Text, "text");
}

TEST_F(CardFileCommandsTest, CardOpenedElsewhereIsCopiedIntoTheFolder) {
    test::TempFolder elsewhere;
    Write("Acol.CC", Card("Acol", 'X'), elsewhere.Path());
    EXPECT_EQ(ImportCard(folder, elsewhere / "Acol.CC", prompts), "Acol.CC");
    EXPECT_TRUE(folder.Exists("Acol.CC"));

    // A card of that name is there already: replaced only when the user agrees.
    Write("Spare.CC", Card("Other spare", 'O'), elsewhere.Path());
    prompts.ExpectQuestion("already in the program folder", false);
    EXPECT_FALSE(ImportCard(folder, elsewhere / "Spare.CC", prompts));
    TTheCC card(prompts);
    card.CardFileName = "Spare.CC";
    // Reads the file back from the folder to show that the declined import left the old Spare in
    // place.
    ASSERT_TRUE(card.FiletoList(folder));
    EXPECT_EQ(card.Items[1].Text, "Spare");
    prompts.ExpectQuestion("already in the program folder", true);
    EXPECT_EQ(ImportCard(folder, elsewhere / "Spare.CC", prompts), "Spare.CC");
    // Loads again because card still holds the items read before the import replaced the file.
    ASSERT_TRUE(card.FiletoList(folder));
    EXPECT_EQ(card.Items[1].Text, "Other spare");

    // A card of the folder itself is opened as it is; other files are refused.
    EXPECT_EQ(ImportCard(folder, temp / "North.CC", prompts), "North.CC");
    Write("notes.txt", "x", elsewhere.Path());
    prompts.ExpectMessage("You must select a .CC file");
    EXPECT_FALSE(ImportCard(folder, elsewhere / "notes.txt", prompts));
    // The limit applies to the base name: 31 letters are one too many, even with a valid
    // extension.
    const std::string longName = std::string(31, 'n') + ".CC";
    Write(longName, Card("Long", 'X'), elsewhere.Path());
    prompts.ExpectMessage("at most 30 characters");
    EXPECT_FALSE(ImportCard(folder, elsewhere / longName, prompts));
    EXPECT_TRUE(prompts.Done());
}

TEST_F(CardFileCommandsTest, HelpWithoutItsFileSaysSo) {
    prompts.ExpectMessage("The Cardloom .HLP system is not finished.");
    EXPECT_FALSE(HelponCardloom(folder, prompts));
    // The file's presence is enough to change the result; its content here is just a placeholder
    // word.
    Write("CARDLOOM.HLP", "help");
    EXPECT_TRUE(HelponCardloom(folder, prompts));
    EXPECT_TRUE(prompts.Done());
}

} // namespace
} // namespace tw::conventions
