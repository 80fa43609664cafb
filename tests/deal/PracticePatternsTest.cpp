// The practice pattern editor's rules: the numbers it shows, the checks of
// the HCP and suit edits with their messages, the balanced and random
// distributions, Default Values, OK and Cancel; and the deals that a pattern
// edited this way gives.
#include "deal/PracticePatterns.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>

using tw::deal::PracticePatternEditor;
using tw::deal::RangeEnd;
using tw::deal::TPracticePattern;
using tw::test::ScriptedPrompts;

namespace {

// TearDown repeats the Done() check after each test's body, so a message that was expected but not
// shown fails the test even where the body ends without asking.
struct PracticeEditor : ::testing::Test {
    ScriptedPrompts prompts;
    TPracticePattern pattern;
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// The fallback is shown only when the stored text holds no number; text that does is rewritten as
// a plain number, without blanks or leading zeros.
TEST(PracticePatternNumber, StoredTextsAsTheEditorShowsThem) {
    struct Case {
        const char* stored;
        int fallback;
        const char* shown;
    };
    // For instance " 7" with fallback 13 gives "7", while "x" and two blanks with the same
    // fallback give "13". "-5" comes out unchanged: formatting applies no lower limit.
    const Case cases[] = {
        {"0", 0, "0"},   {"37", 37, "37"}, {"", 37, "37"},  {"  ", 13, "13"}, {"5 ", 0, "5"},
        {" 7", 13, "7"}, {"05", 0, "5"},   {"x", 13, "13"}, {"-5", 0, "-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tw::deal::FormatPatternNumber(c.stored, c.fallback), c.shown)
            << "stored \"" << c.stored << "\"";
}

// Seats count from North as 0, so South is seat 2. The two blank HCP texts part ways here: North's
// maximum is filled in with its limit, while South's minimum stays blank.
TEST_F(PracticeEditor, OpensOnThePatternWithSouthsMinimumAsStored) {
    pattern.HcpMin[0] = "12";
    pattern.HcpMax[0] = "";
    // A single space counts as blank just as an empty text does, so this suit maximum opens as 13.
    pattern.SuitMax[1][3] = " ";
    pattern.HcpMin[2] = "";
    pattern.Balanced[3] = 1;
    pattern.DealerChoice = 3;
    pattern.MixRandom = 1;
    PracticePatternEditor editor(pattern, prompts);
    EXPECT_EQ(editor.Form.HcpMin[0], "12");
    EXPECT_EQ(editor.Form.HcpMax[0], "37") << "blank shows the limit it stands for";
    EXPECT_EQ(editor.Form.SuitMax[1][3], "13");
    EXPECT_EQ(editor.Form.HcpMin[2], "") << "the caret's edit keeps the stored text";
    EXPECT_EQ(editor.Form.Balanced[3], 1);
    EXPECT_EQ(editor.Form.DealerChoice, 3);
    EXPECT_EQ(editor.Form.MixRandom, 1);
}

// Each case types one entry into a seat's HCP edit, the other end holding
// `other`, and expects the messages and what both edits then show.
TEST_F(PracticeEditor, HcpEntriesAndTheirMessages) {
    // The caret field is what HCPnlChange returns: 1 where the typed text was a valid number
    // rewritten shorter ("05" to "5", " 9" to "9"), and -1 in the other cases, even when the edit
    // was emptied or set to 37.
    struct Case {
        RangeEnd end;
        const char* other;
        const char* typed;
        std::vector<const char*> messages;
        const char* entryAfter;
        int caret;
    };
    // A maximum below the minimum is refused only once another digit can't mend it. Against a
    // minimum of 12, "1" may still grow to 19 and stays, but "4" could only become 40 or more,
    // past 37, so it is emptied. Against 20, "1" reaches 19 at best and is refused at once. A
    // minimum needs no such wait, since more digits only make it larger.
    const Case cases[] = {
        {RangeEnd::Max, "12", "4", {"Max HCP must be >= Min HCP"}, "", -1},
        {RangeEnd::Max, "12", "1", {}, "1", -1}, // the second digit may follow
        {RangeEnd::Max, "19", "1", {}, "1", -1}, // 19 can still be typed
        {RangeEnd::Max, "20", "1", {"Max HCP must be >= Min HCP"}, "", -1},
        {RangeEnd::Max, "12", "12", {}, "12", -1},
        {RangeEnd::Max, "", "10", {}, "10", -1}, // no minimum
        {RangeEnd::Max, "0", "45", {"HCP must be <= 37"}, "37", -1},
        {RangeEnd::Max, "0", "05", {}, "5", 1},
        {RangeEnd::Max, "20", "", {}, "", -1}, // an emptied edit is left alone
        {RangeEnd::Min, "15", "20", {"Min HCP must be <= Max HCP"}, "", -1},
        {RangeEnd::Min, "15", "2", {}, "2", -1},
        {RangeEnd::Min, "15", "15", {}, "15", -1},
        {RangeEnd::Min, "", "30", {}, "30", -1}, // no maximum
        {RangeEnd::Min, "37", "45", {"HCP must be <= 37", "Min HCP must be <= Max HCP"}, "", -1},
        {RangeEnd::Min, "37", " 9", {}, "9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.end == RangeEnd::Min ? "min " : "max ") + c.typed + " against " +
                     c.other);
        // A new editor for each case starts from the default form, so no entry leaks into the next
        // case. All of them share one pattern, which lets the check after the loop cover every
        // case.
        PracticePatternEditor editor(pattern, prompts);
        // These are references into the form, so after the call they show what the editor itself
        // wrote there.
        auto& entry = c.end == RangeEnd::Min ? editor.Form.HcpMin[1] : editor.Form.HcpMax[1];
        auto& other = c.end == RangeEnd::Min ? editor.Form.HcpMax[1] : editor.Form.HcpMin[1];
        other = c.other;
        entry = c.typed;
        // The messages are queued before the call because the editor shows them while it runs. An
        // entry of 45 as the minimum needs two, in this order.
        for (const char* m : c.messages)
            prompts.ExpectMessage(m);
        EXPECT_EQ(editor.HCPnlChange(1, c.end), c.caret);
        EXPECT_EQ(entry, c.entryAfter);
        EXPECT_EQ(other, c.other);
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(pattern, TPracticePattern()) << "nothing is stored before OK";
}

// Suit lengths are checked when the edit is left, not at each keystroke, so no half-typed number
// has to be allowed for.
TEST_F(PracticeEditor, SuitEntriesAndTheirMessages) {
    struct Case {
        RangeEnd end;
        const char* min;
        const char* max;
        const char* message; // empty: none
        const char* minAfter;
        const char* maxAfter;
    };
    // When the two ends cross, the edit being left wins and the other is moved to meet it: leaving
    // a maximum of 3 against a minimum of 4 gives 3-3, and leaving a minimum of 6 against 4 gives
    // 6-6. A length above 13 is cut to 13 first, so 15 against a maximum of 13 brings one message
    // and no complaint about crossing.
    const Case cases[] = {
        {RangeEnd::Min, "15", "13", "Suit length must be <= 13", "13", "13"},
        {RangeEnd::Max, "0", "15", "Suit length must be <= 13", "0", "13"},
        {RangeEnd::Max, "4", "3", "Max Suit length must be >= Min Suit Length", "3", "3"},
        {RangeEnd::Min, "6", "4", "Min Suit length must be <= Max Suit Length", "6", "6"},
        {RangeEnd::Min, "4", "4", "", "4", "4"},
        {RangeEnd::Min, "", "4", "", "", "4"},   // blank is no minimum
        {RangeEnd::Min, "5", "", "", "5", ""},   // blank is no maximum
        {RangeEnd::Max, "3", "", "", "3", ""},   // a maximum emptied for no limit
        {RangeEnd::Max, "", "2", "", "", "2"},   // against no minimum
        {RangeEnd::Max, "0", "0", "", "0", "0"}, // a void
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.end == RangeEnd::Min ? "min " : "max ") + c.min + "-" + c.max);
        PracticePatternEditor editor(pattern, prompts);
        editor.Form.SuitMin[2][1] = c.min;
        editor.Form.SuitMax[2][1] = c.max;
        if (*c.message != '\0') prompts.ExpectMessage(c.message);
        editor.SuitExit(2, 1, c.end);
        EXPECT_EQ(editor.Form.SuitMin[2][1], c.minAfter);
        EXPECT_EQ(editor.Form.SuitMax[2][1], c.maxAfter);
        EXPECT_TRUE(prompts.Done());
    }
}

// Suits 0 and 1 are the minors, 2 and 3 the majors. The first click only narrows the seat's
// limits; the second opens them fully.
TEST_F(PracticeEditor, BalancedHoldsEachSuitToTwoToFiveInAMinorTwoToFourInAMajor) {
    PracticePatternEditor editor(pattern, prompts);
    editor.Form.SuitMin[0][0] = "3"; // a tighter limit than balanced stays
    editor.Form.SuitMax[0][2] = "3";
    // A blank maximum is no limit, so balanced has to replace it with the major's 4.
    editor.Form.SuitMax[0][3] = "";
    editor.DistribClick(0);
    EXPECT_EQ(pattern.Balanced[0], 1) << "the seat's distribution changes at once";
    EXPECT_EQ(editor.Form.Balanced[0], 1);
    // The minimum of 3 in suit 0 and the maximum of 3 in suit 2 were already inside the balanced
    // limits and survive; the other entries take the balanced values.
    const std::array<const char*, 4> mins{"3", "2", "2", "2"}, maxes{"5", "5", "3", "4"};
    for (std::size_t suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(editor.Form.SuitMin[0][suit], mins[suit]) << "suit " << suit;
        EXPECT_EQ(editor.Form.SuitMax[0][suit], maxes[suit]) << "suit " << suit;
        EXPECT_EQ(editor.Form.SuitMin[1][suit], "0") << "East is not touched";
        EXPECT_EQ(editor.Form.SuitMax[1][suit], "13");
    }
    // Turning balanced off gives 0 to 13 in each suit. The two 3s entered before the first click
    // don't come back.
    editor.DistribClick(0);
    EXPECT_EQ(pattern.Balanced[0], 0);
    for (std::size_t suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(editor.Form.SuitMin[0][suit], "0");
        EXPECT_EQ(editor.Form.SuitMax[0][suit], "13");
    }
}

TEST_F(PracticeEditor, OkStoresTheTextsAsTypedAndCancelPutsBackThePatternOpened) {
    pattern.HcpMin[2] = "12";
    pattern.Balanced[2] = 1;
    pattern.DealerChoice = 2;
    // This copy is taken before any editor opens, so it can show that cancelling undoes both the
    // distribution click and the defaults, which had already changed the pattern.
    const TPracticePattern opened = pattern;
    {
        PracticePatternEditor editor(pattern, prompts);
        editor.DistribClick(0);
        editor.ClearButClick();
        EXPECT_EQ(pattern, TPracticePattern()) << "Default Values go straight into the pattern";
        EXPECT_EQ(editor.Form.Balanced[2], 0);
        EXPECT_EQ(editor.Form.SuitMin[2][0], "0");
        EXPECT_EQ(editor.Form.HcpMin[2], "0");
        EXPECT_EQ(editor.Form.DealerChoice, 0);
        editor.CancelButClick();
        EXPECT_EQ(pattern, opened);
    }
    {
        // The second editor opens on the pattern the cancel restored, which is why the expected
        // result can be built from the opened copy plus the edits below.
        PracticePatternEditor editor(pattern, prompts);
        editor.Form.HcpMax[2] = "14";
        editor.Form.HcpMin[3] = "";
        editor.Form.SuitMax[2][3] = "0";
        editor.Form.SuitMin[0][2] = "5";
        editor.Form.Balanced[1] = 1;
        editor.Form.DealerChoice = 4;
        editor.Form.MixRandom = 1;
        editor.StoreData();
        TPracticePattern expected = opened;
        expected.HcpMax[2] = "14";
        // The emptied minimum is stored as an empty text, not turned into "0".
        expected.HcpMin[3] = "";
        expected.SuitMax[2][3] = "0";
        expected.SuitMin[0][2] = "5";
        expected.Balanced[1] = 1;
        expected.DealerChoice = 4;
        expected.MixRandom = 1;
        EXPECT_EQ(pattern, expected);
    }
}

// Patterns edited as a player edits them, dealt over many boards.
struct EditedPatternDeals : PracticeEditor {
    // Declaration order matters here: the folder needs the temporary path, the file needs the
    // folder, and the generator needs both the state and the file. The tests edit the pattern
    // inside state, not the one inherited from PracticeEditor, because the generator is given
    // state.
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::GameState state;
    tw::deal::TZKF file{folder, prompts};
    tw::deal::DealGenerator gen{state, file, prompts};

    void SetUp() override {
        ASSERT_TRUE(file.OpenZKF("New Hands"));
        state.Options.ProgramMode = 1;
    }
    // A holding has one bit set for each card, so counting bits gives the suit's length, and a
    // void is 0.
    int Length(int seat, int suit) const { return std::popcount(file.Holdings[seat][suit]); }
    // Deals 1500 boards and returns how many don't satisfy meets, which reads the holdings just
    // dealt. A failing board doesn't stop the loop, so the test reports the full count.
    template <typename Meets> int Failures(Meets meets) {
        int failures = 0;
        for (int n = 1; n <= 1500; ++n) {
            file.DealNumber = n;
            // The seed is emptied before each deal so that none is carried over from the board
            // before.
            file.HandSeed.clear();
            EXPECT_TRUE(gen.GenerateBoardDeal());
            if (!meets()) ++failures;
        }
        return failures;
    }
};

// A maximum of "0" must act as a real limit, unlike a blank one. The 10-point minimum makes the
// deal harder, as South's points must then come from the other three suits.
TEST_F(EditedPatternDeals, ASpadeVoidNeverGetsASpade) {
    PracticePatternEditor editor(state.Options.PracticePattern, prompts);
    editor.Form.SuitMax[2][3] = "0";
    editor.SuitExit(2, 3, RangeEnd::Max);
    editor.Form.HcpMin[2] = "10";
    editor.HCPnlChange(2, RangeEnd::Min);
    // Edits to the form reach the generator only through the pattern, so they must be stored
    // before the first deal.
    editor.StoreData();
    EXPECT_EQ(Failures([&] { return Length(2, 3) == 0; }), 0);
}

TEST_F(EditedPatternDeals, BalancedNorthHasNoShortSuitAndNoFiveCardMajor) {
    PracticePatternEditor editor(state.Options.PracticePattern, prompts);
    editor.DistribClick(0);
    editor.StoreData();
    EXPECT_EQ(Failures([&] {
                  int doubletons = 0;
                  for (int suit = 0; suit < 4; ++suit) {
                      const int n = Length(0, suit);
                      if (n < 2 || n > (suit < 2 ? 5 : 4)) return false;
                      // The suit limits alone would let through 5-4-2-2, with five and four cards
                      // in the minors, so doubletons are counted separately and a second one fails
                      // the board.
                      doubletons += n == 2;
                  }
                  return doubletons <= 1;
              }),
              0);
}
