// The hand-file text both ways: what the program writes, to the character,
// reads back to the same deal and table; files prepared elsewhere read with
// their looser forms; every fault is reported with its line.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <limits>
#include <locale>

using tw::deal::TZKF;
using tw::test::ScriptedPrompts;
using tw::test::TempFolder;

namespace {

// Builds a holding with one bit for each rank letter. The order of the letters does not matter, a
// letter given twice counts once, and an empty string gives 0, a void.
tw::Holding Hold(std::string_view ranks) {
    tw::Holding h = 0;
    for (char c : ranks)
        h |= tw::Holding{1} << tw::RankOfChar(c);
    return h;
}

// North S:AKQ2 H:JT9 D:876 C:543, East S:J98 H:AK2 D:AKQ C:9876,
// South S:T76 H:876 D:JT9 C:AKQ2, West S:543 H:Q543 D:5432 C:JT.
void SetSampleDeal(TZKF& f) {
    // Rows run North, East, South, West, but within a row the suits run from clubs up to spades,
    // the reverse of the printed order: row 0 is North, whose fourth entry, AKQ2, is the spades.
    // The two indices are used below directly as seat and suit numbers.
    const char* hands[4][4] = {{"543", "876", "JT9", "AKQ2"},
                               {"9876", "AKQ", "AK2", "J98"},
                               {"AKQ2", "JT9", "876", "T76"},
                               {"JT", "5432", "Q543", "543"}};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            f.Holdings[seat][suit] = Hold(hands[seat][suit]);
}

// The program's own form of the sample deal, compared character for character. Each suit, the last
// too, is followed by a space, so the space before each closing quote must stay.
const char* const SampleCards[] = {
    "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 ", "       E: S:J98 H:AK2 D:AKQ C:9876 ",
    "       S: S:T76 H:876 D:JT9 C:AKQ2 ", "       W: S:543 H:Q543 D:5432 C:JT "};

// A file with deal 1 (the sample deal) followed by `tail`, one line each.
std::string FileWith(const std::vector<std::string>& tail) {
    std::string text =
        "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\nDEAL: 1\nDEALER: S\nVULN: EW\n";
    for (const char* l : SampleCards)
        text += std::string(l) + "\n";
    for (const auto& l : tail)
        text += l + "\n";
    return text;
}

// The members are built in the order they stand in: the folder needs the path of `temp`, and
// `file` takes both the folder and the prompts, so it comes last.
struct HandFileFormat : ::testing::Test {
    TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    TZKF file{folder, prompts};

    // Runs after each test of the fixture: a message that was expected but did not come fails the
    // test, even where the test itself does not ask.
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// Writes a deal, compares all lines of the file, then reads the text back into a second object and
// compares the values.
TEST_F(HandFileFormat, DealIsWrittenToTheCharacterAndReadsBack) {
    file.StartZKF("1.1", "Trickworth 3 - Hand File");
    file.DealNumber = 7;
    file.Dealer = tw::East;
    // Written as "VULN: EW". The value 3 stands for both sides, as the tests of prepared files
    // below show.
    file.Vulnerability = 2;
    file.HandSeed = "700023";
    SetSampleDeal(file);
    file.WriteDeal();

    std::vector<std::string> expected = {"Doctype: ZKF 1.1",    "Event: Trickworth 3 - Hand File",
                                         "Scoring: IMP",        "DEAL: 7",
                                         "DEALER: E",           "VULN: EW",
                                         "REM: HandSeed 700023"};
    for (const char* l : SampleCards)
        expected.push_back(l);
    // The whole file is compared, not just the deal, so one line too many fails as well as a wrong
    // one.
    EXPECT_EQ(file.Lines(), expected);
    // The suits alone, without "CARDS: N: ": 13 ranks, and for each of four suits a letter, a
    // colon and a space, 13 + 12 = 25.
    EXPECT_EQ(file.CardString(tw::North).size(), 25u);

    // A fresh object, so that the values checked can come only from the text and not be left over
    // from the writing.
    TZKF back(folder, prompts);
    ASSERT_TRUE(back.OpenText("Back.zkf", file.Text()));
    ASSERT_TRUE(back.ReadDeal(7));
    EXPECT_EQ(back.Dealer, tw::East);
    EXPECT_EQ(back.Vulnerability, 2);
    EXPECT_EQ(back.HandSeed, "700023");
    EXPECT_EQ(back.Holdings, file.Holdings);
    EXPECT_EQ(back.DealText, "7");
    EXPECT_EQ(back.TableCount(), 0);
}

// A void suit keeps its letter and colon, and with no seed the REM line is left out, so the cards
// follow VULN directly.
TEST_F(HandFileFormat, VoidSuitsAndNoSeedAreWrittenAsTheFormatSays) {
    file.StartZKF("1.1", "x");
    file.DealNumber = 1;
    // Every seat first gets all 13 cards of every suit; the second loop then clears all but suit 3
    // - seat. North (0) keeps suit 3, the spades, and West (3) keeps suit 0, the clubs.
    for (int suit = 0; suit < 4; ++suit)
        for (int seat = 0; seat < 4; ++seat)
            file.Holdings[seat][suit] = Hold("AKQJT98765432");
    // North holds all the spades, East all the hearts, and so on.
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            if (suit != 3 - seat) file.Holdings[seat][suit] = 0;
    file.WriteDeal();
    EXPECT_EQ(file.Line(3), "DEAL: 1");
    // Lines are counted from 0 here, while messages count from 1. Index 6 is the first place after
    // VULN; in the test above, with a seed, the REM line stands there.
    EXPECT_EQ(file.Line(6), "CARDS: N: S:AKQJT98765432 H: D: C: ");
    EXPECT_EQ(file.Line(9), "       W: S: H: D: C:AKQJT98765432 ");
}

TEST_F(HandFileFormat, TableIsWrittenToTheCharacterAndReadsBack) {
    file.StartZKF("1.1", "x");
    file.DealNumber = 3;
    file.Dealer = tw::South;
    SetSampleDeal(file);
    file.WriteDeal();
    // WriteTable adds its lines after the deal, so the count taken here is the index of the
    // table's first line.
    int dealEnd = file.Count();

    file.Players[tw::North] = "Alice";
    // An empty name writes no line at all: South follows North directly in the lines checked
    // below.
    file.Players[tw::East] = "";
    file.Players[tw::South] = "Bob";
    file.Players[tw::West] = "Vorn 3 W";
    file.BidSystem[tw::NorthSouth] = "Std American";
    file.BidSystem[tw::EastWest] = "Two Over one";
    // The calls carry uneven padding on purpose: "P" has five characters, the others six. The
    // writer must bring each to a column of seven, four calls to a line, so the fifth goes on a
    // second line indented by six spaces.
    file.Bids = {"1C    ", "1H(!) ", "1S    ", "P    ", "4S    "};
    file.Remarks = {"Rem: (1) 4+ hearts"};
    file.Contract = "4S";
    file.Declarer = tw::South;
    file.TricksNS = 10;
    file.ScoreNS = 620;
    // 52 cards give 13 rows of four. Every fourth card, the first of each row, is the ace with its
    // "+", so a row that began at the wrong card would show it in another column.
    file.PlayTokens.clear();
    for (int i = 0; i < 52; ++i)
        file.PlayTokens.push_back(i % 4 == 0 ? "AS+ " : "2C  ");
    file.WriteTable();

    const std::vector<std::string> lines = file.Lines();
    std::vector<std::string> table(lines.begin() + dealEnd, lines.end());
    // One Table line, three players, two Bidsys, two lines of calls, one remark, then Contract,
    // Tricks and Score make 12; the Play heading and its 13 rows make 26.
    ASSERT_EQ(table.size(), 26u);
    EXPECT_EQ(table[0], "Table: 1");
    EXPECT_EQ(table[1], "Players: N: Alice");
    EXPECT_EQ(table[2], "         S: Bob");
    EXPECT_EQ(table[3], "         W: Vorn 3 W");
    EXPECT_EQ(table[4], "Bidsys: NS: Std American");
    EXPECT_EQ(table[5], "Bidsys: EW: Two Over one");
    EXPECT_EQ(table[6], "Bids: 1C     1H(!)  1S     P      ");
    EXPECT_EQ(table[7], "      4S     ");
    EXPECT_EQ(table[8], "Rem: (1) 4+ hearts");
    EXPECT_EQ(table[9], "Contract: 4S by S");
    // Only the North-South tricks are stored; the other side's are worked out as 13 - 10 = 3.
    EXPECT_EQ(table[10], "Tricks: NS 10   EW 3");
    EXPECT_EQ(table[11], "Score: NS 620");
    // The columns start with the seat that leads: South declares, so West, the next seat round,
    // stands first.
    EXPECT_EQ(table[12], "Play: W      N      E      S      ");
    EXPECT_EQ(table[13], "      AS+    2C     2C     2C     ");
    // After the leading 1 come the index of the table's first line and the index just past its
    // last, so the end of the last table can be found in the same way as that of one followed by
    // another.
    EXPECT_EQ(file.TableStart, (std::vector<int>{1, dealEnd, dealEnd + 26}));

    TZKF back(folder, prompts);
    ASSERT_TRUE(back.OpenText("Back.zkf", file.Text()));
    ASSERT_TRUE(back.ReadDeal(3));
    ASSERT_EQ(back.TableCount(), 1);
    back.ReadTable(1);
    EXPECT_EQ(back.Players[tw::North], "Alice");
    EXPECT_EQ(back.Players[tw::East], "");
    EXPECT_EQ(back.Players[tw::South], "Bob");
    EXPECT_EQ(back.Players[tw::West], "Vorn 3 W");
    EXPECT_EQ(back.BidSystem, file.BidSystem);
    // Calls come back without their padding, unlike the contract below, which comes back filled
    // out to six characters.
    EXPECT_EQ(back.Bids, (std::vector<std::string>{"1C", "1H(!)", "1S", "P", "4S"}));
    // Bidsys lines are read twice over: into BidSystem, and as written into Remarks, ahead of the
    // remark. One remark written therefore reads back as three entries.
    EXPECT_EQ(back.Remarks,
              (std::vector<std::string>{"Bidsys: NS: Std American", "Bidsys: EW: Two Over one",
                                        "Rem: (1) 4+ hearts"}));
    EXPECT_EQ(back.Contract, "4S    ");
    EXPECT_EQ(back.Declarer, tw::South);
    EXPECT_EQ(back.TricksNS, 10);
    EXPECT_EQ(back.ScoreNS, 620);
    ASSERT_EQ(back.PlayTokens.size(), 52u);
    EXPECT_EQ(back.PlayTokens[0], "AS+");
    EXPECT_EQ(back.PlayTokens[51], "2C");
    // Tricks above the first six: South took 10, so 10 - 6 = 4.
    EXPECT_EQ(back.DeclarerMade(), 4);
}

TEST_F(HandFileFormat, PassedOutTableHasNoPlayAndNoTricks) {
    ASSERT_TRUE(file.OpenText("T.zkf", FileWith({})));
    ASSERT_TRUE(file.ReadDeal(1));
    file.Bids = {"P", "P", "P", "P"};
    file.Contract = "P";
    file.Declarer = tw::South;
    file.TricksNS = 0;
    file.WriteTable();
    // Counted from the end of the file, so these three checks also prove that no Play block
    // follows the score.
    EXPECT_EQ(file.Line(file.Count() - 3), "Contract: P by S");
    // With the contract passed out, East-West get 0 and not 13 - 0 = 13.
    EXPECT_EQ(file.Line(file.Count() - 2), "Tricks: NS 0   EW 0");
    EXPECT_EQ(file.Line(file.Count() - 1), "Score: NS 0");
}

// The fixture mixes lower case with other looser forms. Text such as the event line keeps its own
// letter case, while the values taken from it are in the program's form.
TEST_F(HandFileFormat, FilePreparedElsewhereReadsToItsValues) {
    ASSERT_TRUE(
        file.OpenText("Club.zkf", tw::test::ReadFixture("handfiles/prepared-elsewhere.zkf")));
    EXPECT_EQ(file.Scoring, 1);
    EXPECT_EQ(file.EventLines, std::vector<std::string>{"event: Club Pairs Night"});
    ASSERT_TRUE(file.ReadDeal(1));
    EXPECT_EQ(file.Dealer, tw::East);
    EXPECT_EQ(file.Vulnerability, 3);
    EXPECT_EQ(file.Holdings[tw::North][tw::Spades], Hold("AKQ2"));
    EXPECT_EQ(file.Holdings[tw::West][tw::Clubs], Hold("JT"));
    EXPECT_EQ(file.ImpsCount, 1);
    ASSERT_EQ(file.TableCount(), 2);
    // Names from both tables in one list, in alphabetical order without regard to case: sorted by
    // character code, "alice" would come after all the capitals.
    EXPECT_EQ(file.PlayerNames,
              (std::vector<std::string>{"alice", "Bob Builder", "Carol", "Closed - N", "dave"}));

    file.ReadTable(1);
    EXPECT_EQ(file.Players[tw::North], "alice");
    EXPECT_EQ(file.Players[tw::East], "Bob Builder");
    EXPECT_EQ(file.Bids, (std::vector<std::string>{"1D(!)", "1S", "P", "P", "P"}));
    EXPECT_EQ(file.Remarks, (std::vector<std::string>{"bidsys: ns: Acol", "(1) could be short"}));
    EXPECT_EQ(file.BidSystem[tw::NorthSouth], "Acol");
    EXPECT_EQ(file.Contract, "1S    ");
    EXPECT_EQ(file.Declarer, tw::South);
    EXPECT_EQ(file.TricksNS, 8);
    EXPECT_EQ(file.ScoreNS, 80);
    EXPECT_DOUBLE_EQ(file.MatchPointsNS, 3.5);
    EXPECT_DOUBLE_EQ(file.ImpsNS, -2.0);
    EXPECT_EQ(file.PlayTokens,
              (std::vector<std::string>{"HA", "HJ", "H2", "H6", "C3", "C9", "CA+", "CJ"}));

    // The second table has no Contract record: its contract comes from its
    // calls (East passes, South 1H, West 2C, North doubles, East redoubles).
    file.ReadTable(2);
    EXPECT_EQ(file.Players[tw::North], "Closed - N");
    EXPECT_EQ(file.Contract, "");
    // Contract stays empty when there is no record for it, so code that wants the final contract
    // of such a table has to look at LastContract and DoubledState.
    EXPECT_EQ(file.LastContract, tw::MakeBid(2, tw::Clubs));
    EXPECT_EQ(file.DoubledState, tw::Redoubled);
    EXPECT_EQ(file.Declarer, tw::West);
    EXPECT_EQ(file.TricksNS, 4);
    EXPECT_EQ(file.ScoreNS, -760);
}

TEST_F(HandFileFormat, EveryFaultIsReportedWithItsLine) {
    // A fault in the header is shown by OpenText itself, which must still succeed: the file stays
    // open and its deals can be read.
    prompts.ExpectMessage("File, Faults.zkf, has been corrupted or does not confirm to the "
                          "formatting guidelines.  Line 3: Illegal scoring option");
    ASSERT_TRUE(file.OpenText("Faults.zkf", tw::test::ReadFixture("handfiles/faults.zkf")));
    EXPECT_EQ(file.Scoring, 0);

    struct Case {
        int deal;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {1, {"Line 6: Illegal vulnerability option"}},
        {2, {"Line 12: Expected to find N,E,S, or W"}},
        {3, {"Line 15: Hand entered twice", "Line 16: Unknown record: E: S:J98"}},
        {4, {"Line 18: Suit entered twice"}},
        {5, {"Line 20: Unknown line"}},
        {6,
         {"Line 27: PLAYER not N,E,S, or W", "Line 28: Illegal Declarer",
          "Line 29: Unknown record: HELLO"}},
        {7, {"Line 30: Hand missing for W"}},
        {8, {"Line 34: Card entered twice: AC"}},
        {9, {"Line 39: Hand of W holds 12 cards"}},
        {10, {"Line 44: File ends illegally with a \"DEAL\" card"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("deal " + std::to_string(c.deal));
        for (const auto& f : c.faults)
            prompts.ExpectMessage(f);
        EXPECT_FALSE(file.ReadDeal(c.deal));
        EXPECT_TRUE(file.ErrorFlag);
        // Asked after each deal, so that a message missing for one deal is not hidden until the
        // end of the loop.
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(file.Vulnerability, 3) << "an illegal vulnerability counts as both";
}

TEST_F(HandFileFormat, ContractTricksScoreAndResultValues) {
    struct Case {
        std::vector<std::string> lines;
        std::string contract;
        tw::Seat declarer;
        int tricks, score;
        double mp, imps;
    };
    // Results are kept from the North-South side. "EW 4" tricks become 13 - 4 = 9, and "EW 100"
    // becomes -100. A number without a side belongs to the declarer's: with West declaring, 10
    // tricks become 3 and 880 becomes -880. A passed-out contract gives no tricks whatever its
    // record says, and South as declarer. A decimal comma reads as a point.
    const Case cases[] = {
        {{"Contract: 4SXX by W", "Tricks: NS 9   EW 4", "Score: NS 100"},
         "4SXX  ",
         tw::West,
         9,
         100,
         0,
         0},
        {{"Contract: 4SXX W", "Tricks: EW 4", "Score: EW 100"}, "4SXX  ", tw::West, 9, -100, 0, 0},
        {{"Contract: 4SXXW", "Tricks: 10", "Score: 880", "IMPS: 3"},
         "4SXX  ",
         tw::West,
         3,
         -880,
         0,
         -3},
        {{"Contract: PASS", "Tricks: NS 7"}, "PASS  ", tw::South, 0, 0, 0, 0},
        {{"Contract: 3N S", "MP: EW: 5.50", "IMPS: NS: -2,25"},
         "3N    ",
         tw::South,
         0,
         0,
         -5.5,
         -2.25},
        {{"Contract: 2HX   by E", "Score: -200", "MP: 1.5"}, "2HX   ", tw::East, 0, 200, -1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        std::vector<std::string> tail = {"TABLE: 1"};
        tail.insert(tail.end(), c.lines.begin(), c.lines.end());
        // The same object is opened again for each case, so a value left from the one before would
        // show: the third case ends with -3 IMPs and the fourth, without an IMPS record, must read
        // 0.
        ASSERT_TRUE(file.OpenText("T.zkf", FileWith(tail)));
        ASSERT_TRUE(file.ReadDeal(1));
        file.ReadTable(1);
        EXPECT_EQ(file.Contract, c.contract);
        EXPECT_EQ(file.Declarer, c.declarer);
        EXPECT_EQ(file.TricksNS, c.tricks);
        EXPECT_EQ(file.ScoreNS, c.score);
        EXPECT_DOUBLE_EQ(file.MatchPointsNS, c.mp);
        EXPECT_DOUBLE_EQ(file.ImpsNS, c.imps);
    }
}

TEST_F(HandFileFormat, CallTokensJoinAlertsAndExpandThreePasses) {
    ASSERT_TRUE(file.OpenText("T.zkf", FileWith({"TABLE: 1", "Bids: 1S (!) P *", "  PASS 2C(!)"})));
    ASSERT_TRUE(file.ReadDeal(1));
    file.ReadTable(1);
    // "(!)" joins the call before it, even across a space; "*" becomes three passes and "PASS"
    // becomes "P". So "P", "*" and "PASS" make the five passes here. The calls are not held to the
    // rules of an auction: 2C is kept after them.
    EXPECT_EQ(file.Bids, (std::vector<std::string>{"1S(!)", "P", "P", "P", "P", "P", "2C(!)"}));
}

// Cards before any suit letter are spades, and "-" or nothing after a letter is a void. In the
// third deal the spades are named twice: a fault, yet the 5 is added to A and K.
TEST_F(HandFileFormat, HandLinesTakeSpadesFirstAndAnySeparator) {
    std::string text = "Doctype: ZKF 1.1\nDEAL: 1\nCARDS: N: S:AKQ H: D:- C:\nDEAL: 2\n"
                       "CARDS: N: AKQ\nDEAL: 3\nCARDS: N: S-AK-H-Q S: 5\n";
    prompts.ExpectMessage("Line 2: Hand missing for E");
    prompts.ExpectMessage("Line 4: Hand missing for E");
    prompts.ExpectMessage("Line 7: Suit entered twice");
    ASSERT_TRUE(file.OpenText("T.zkf", text));
    for (int deal = 1; deal <= 3; ++deal) {
        EXPECT_FALSE(file.ReadDeal(deal)) << "only North's hand is given";
        EXPECT_EQ(file.Holdings[tw::North][tw::Spades], deal < 3 ? Hold("AKQ") : Hold("AK5"));
        EXPECT_EQ(file.Holdings[tw::North][tw::Hearts], deal < 3 ? 0u : Hold("Q"));
        EXPECT_EQ(file.Holdings[tw::North][tw::Diamonds] | file.Holdings[tw::North][tw::Clubs], 0u);
    }
}

// "DEAL:" inside a remark counts as the start of another deal, so table 2 no longer belongs to
// deal 1. The writer must therefore never let such text through, as the test of cleaned names and
// remarks below checks.
TEST_F(HandFileFormat, RemarkHoldingDealEndsTheBlock) {
    ASSERT_TRUE(file.OpenText(
        "T.zkf", FileWith({"TABLE: 1", "REM: played before DEAL: 2", "TABLE: 2", "Score: NS 50"})));
    ASSERT_TRUE(file.ReadDeal(1));
    EXPECT_EQ(file.TableCount(), 1);
}

TEST_F(HandFileFormat, ResultRecordsUseAPointWhateverTheLocale) {
    // A locale with a decimal comma, when the machine has one.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale may overwrite or free the string it returned.
    std::string saved = old ? old : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            // Setting a locale can succeed without giving a comma, as with C.UTF-8, so the decimal
            // point itself is looked at before the search stops.
            comma = true;
            break;
        }
    // And a program-wide C++ locale with a decimal comma, as a window toolkit
    // may install.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it with its last copy; no delete belongs here.
    std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // After "NS:" comes a space, then the number with two decimals, filled to six characters: 3.50
    // gets two more spaces, -12.25 just fits, and 1234.50 runs over without being cut.
    EXPECT_EQ(tw::deal::ResultRecordText("IMPS", 3.5), "IMPS: NS:   3.50");
    EXPECT_EQ(tw::deal::ResultRecordText("MP", -12.25), "MP: NS: -12.25");
    EXPECT_EQ(tw::deal::ResultRecordText("IMPS", 1234.5), "IMPS: NS: 1234.50");
    // The C++ locale goes back first: setting a named one also sets the C locale, which would undo
    // the line after it. The checks above are EXPECT, not ASSERT, so that a failure still reaches
    // these two lines.
    std::locale::global(savedGlobal);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale here; checked in the C locale only";
}

TEST_F(HandFileFormat, NamesAndRemarksThatWouldReadAsRecordsAreCleaned) {
    ASSERT_TRUE(
        file.OpenText("T.zkf", FileWith({"DEAL: 2", "DEALER: N", "VULN: NONE", SampleCards[0],
                                         SampleCards[1], SampleCards[2], SampleCards[3]})));
    ASSERT_TRUE(file.ReadDeal(1));
    // The name would start a record with "Deal:" and a second line with its line break. The colon,
    // the CR and the LF each become a space, and the name is cut at 25 characters, which ends it
    // after "NS ". The colon of "Score:" may stay, being no longer at the start of a line.
    file.Players[tw::North] = "Deal: 9 Jones\r\nScore: NS 5000 and a name too long";
    file.Remarks = {"Jump: shows DEAL: 2", "Rem: fine"};
    file.Contract = "1N";
    file.WriteTable();

    TZKF back(folder, prompts);
    ASSERT_TRUE(back.OpenText("Back.zkf", file.Text()));
    ASSERT_TRUE(back.ReadDeal(1));
    ASSERT_EQ(back.TableCount(), 1);
    back.ReadTable(1);
    EXPECT_EQ(back.Players[tw::North], "Deal  9 Jones  Score: NS ");
    EXPECT_EQ(back.Remarks.back(), "Rem: fine");
    // A remark without "Rem:" gets it put in front, and the colon after DEAL is blanked; otherwise
    // the line would end deal 1 here, before its table is complete.
    EXPECT_EQ(back.Remarks[back.Remarks.size() - 2], "Rem: Jump: shows DEAL  2");
    EXPECT_TRUE(back.ReadDeal(2)) << "deal 2 must still follow deal 1";
}

// A fault that quotes its line quotes at most 60 characters of it: a line of
// a million characters gave a box of a million.
TEST_F(HandFileFormat, AFaultQuotesAtMostSixtyCharactersOfItsLine) {
    const std::string notes = "NOTES " + std::string(1000000, 'X');
    const std::string score = "SCORE: NS 1" + std::string(1000000, '0');
    ASSERT_TRUE(file.OpenText("T.zkf", FileWith({"TABLE: 1", "Contract: 3N by W", score})));
    const std::string outOfRange = "Line 13: Number out of range: " + score.substr(0, 60) + "...";
    prompts.ExpectMessage(outOfRange);
    EXPECT_FALSE(file.ReadDeal(1));
    // Reads the faulty table again with no message expected: its fault was shown by ReadDeal.
    file.ReadTable(1);
    ASSERT_TRUE(
        file.OpenText("T.zkf", FileWith({"TABLE: 1", "Contract: 3N by W", "Tricks: NS 9", notes})));
    const std::string unknown = "Line 14: Unknown record: " + notes.substr(0, 60) + "...";
    prompts.ExpectMessage(unknown);
    EXPECT_FALSE(file.ReadDeal(1));
    file.ReadTable(1);
    EXPECT_TRUE(prompts.Done());
    // Looks at the whole text of each message, so that anything put around the quoted 60
    // characters is bounded too.
    for (const std::string& shown : prompts.Log())
        EXPECT_LT(shown.size(), 300u);
}

// Numbers at the limits of int, or beyond what a bridge result can be, are a
// fault on their line and read as 0; nothing overflows on the way.
TEST_F(HandFileFormat, ResultNumbersOutsideWhatABridgeResultCanBeAreFaults) {
    struct Case {
        std::string line;
    };
    const Case cases[] = {
        {"Tricks: NS -2147483648"},
        {"Tricks: EW -2147483648"},
        {"Tricks: 14"},
        {"Score: EW -2147483648"},
        {"Score: 99999999999"},
        {"Score: NS 25001"},
        {"IMPS: NS: 99999999"},
        {"MP: EW: -123456789012345678901234567890"},
        {"IMPS: 10000.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(file.OpenText("T.zkf", FileWith({"TABLE: 1", "Contract: 3N by W", c.line})));
        // The message quotes the line in capitals. The cast to unsigned char is needed because
        // toupper is undefined for negative values.
        std::string line = c.line;
        for (char& ch : line)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string fault = "Line 13: Number out of range: " + line;
        // Like every fault of a table, it makes its deal faulty too; read
        // again with its table, it is not shown a second time.
        prompts.ExpectMessage(fault);
        EXPECT_FALSE(file.ReadDeal(1));
        file.ReadTable(1);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.ScoreNS, 0);
        // Only the range is checked: tricks given for East-West, or for West as declarer, are
        // turned into 13 minus the number, so one read as 0 may rightly give 13.
        EXPECT_GE(file.TricksNS, 0);
        EXPECT_LE(file.TricksNS, 13);
        EXPECT_DOUBLE_EQ(file.ImpsNS, 0);
        EXPECT_DOUBLE_EQ(file.MatchPointsNS, 0);
    }
    // The largest results a board can have still read.
    ASSERT_TRUE(file.OpenText(
        "T.zkf", FileWith({"TABLE: 1", "Contract: 7NXX by S", "Tricks: NS 13", "Score: NS 2980"})));
    ASSERT_TRUE(file.ReadDeal(1));
    file.ReadTable(1);
    EXPECT_EQ(file.TricksNS, 13);
    // The score of 7N redoubled and made when vulnerable: 880 for the tricks, with 500, 1500 and
    // 100 in bonuses.
    EXPECT_EQ(file.ScoreNS, 2980);
    EXPECT_EQ(file.DeclarerMade(), 7);
}

// East declares, so the declarer's tricks are 13 minus TricksNS, a subtraction that would overflow
// for the smallest int. The result must stay within what 3N allows: no trick at all is nine short,
// -9, and all 13 are 13 - 6 = 7.
TEST_F(HandFileFormat, DeclarerMadeHoldsForAnyTricksValue) {
    file.Contract = "3N    ";
    file.Declarer = tw::East;
    for (std::int32_t tricks : {std::numeric_limits<std::int32_t>::min(), -5, 20,
                                std::numeric_limits<std::int32_t>::max()}) {
        file.TricksNS = tricks;
        const int made = file.DeclarerMade();
        EXPECT_GE(made, -9) << tricks;
        EXPECT_LE(made, 7) << tricks;
    }
}

// Lines ending in CR CR LF (a file passed twice through a line-end
// converter) and a UTF-8 byte-order mark read as the same text without them.
TEST_F(HandFileFormat, ExtraCarriageReturnsAndAByteOrderMarkAreNotText) {
    std::string text = FileWith({"TABLE: 1", "Contract: 2S by N", "Score: NS 110"}) +
                       "DEAL: 2\nDEALER: E\nVULN: NS\n";
    for (const char* l : SampleCards)
        text += std::string(l) + "\n";
    std::string crcrlf;
    // Every line end becomes CR CR LF, so a reader that drops only one CR would leave the other at
    // the end of each value.
    for (char c : text)
        crcrlf += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    ASSERT_TRUE(file.OpenText("T.zkf", "\xEF\xBB\xBF" + crcrlf));
    // The mark stands before the first word of the file; left in the text, it would keep the
    // Doctype line from being recognised.
    EXPECT_EQ(file.Line(0), "Doctype: ZKF 1.1");
    EXPECT_EQ(file.TheLastHand(), 2);
    ASSERT_TRUE(file.ReadDeal(1));
    EXPECT_EQ(file.TableCount(), 1);
    file.ReadTable(1);
    EXPECT_EQ(file.ScoreNS, 110);
    ASSERT_TRUE(file.ReadDeal(2));
    EXPECT_EQ(file.Dealer, tw::East);
    file.GetFirstHand("Nobody");
    EXPECT_EQ(file.DealNumber, 0) << "deal 1 is found, not appended again";
}

// Each table's record starts empty: one without Bidsys lines names no cards.
TEST_F(HandFileFormat, TableWithoutBidsysNamesNoCards) {
    ASSERT_TRUE(
        file.OpenText("T.zkf", FileWith({"TABLE: 1", "Bidsys: NS: Acol", "Bidsys: EW: Precision",
                                         "Contract: 2S by N", "TABLE: 2", "Contract: 3S by N"})));
    ASSERT_TRUE(file.ReadDeal(1));
    file.ReadTable(1);
    EXPECT_EQ(file.BidSystem[tw::NorthSouth], "Acol");
    EXPECT_EQ(file.BidSystem[tw::EastWest], "Precision");
    // Read straight after table 1 with the same object, so that names kept from that table would
    // show here.
    file.ReadTable(2);
    EXPECT_EQ(file.BidSystem[tw::NorthSouth], "");
    EXPECT_EQ(file.BidSystem[tw::EastWest], "");
}
