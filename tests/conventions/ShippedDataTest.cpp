// The shipped convention cards and alert texts: every code the engines read
// stands on every card once, with a value of its form; every word an engine
// compares can be chosen from its pick list; the lead table's circle groups
// stay together; every alert the bidding engine attaches has its text.
#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace tw::conventions {
namespace {

using test::ScriptedPrompts;

// Binary mode keeps CR LF and bytes above 127 as they stand in the file, which the byte-for-byte
// comparison needs. The check is an EXPECT because gtest allows ASSERT only in functions returning
// void; a missing file therefore fails the test by name and gives an empty string.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(TRICKWORTH_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The form decides which item kind and which value the vocabulary test accepts. Word entries are
// compared on the first six characters of an option, Word4 entries on the first four. TickOrWord
// accepts a plain tick box and otherwise is checked like Word.
enum class Form { Tick, Word, Word4, Number, Call, Text, TickOrWord };

struct Code {
    // Null for entries whose code is put together in a loop: a pointer into that temporary string
    // would dangle, so the code travels as the first element of words instead. Read it through
    // CodeOf and WordsOf, not directly.
    const char* code;
    Form form;
    std::vector<std::string> words; // the words the engines compare (Word, Word4, TickOrWord)
};

// The suit font's club glyph, the same byte ParseBid reads as clubs.
const std::string Club = "\xC0";

// Every code the bidding and play engines read, with the form of its value.
const std::vector<Code>& Vocabulary() {
    // Built on the first call and kept. The first call comes from a running test, so Club above is
    // already constructed when the 1N2N entry uses it.
    static const std::vector<Code> codes = [] {
        std::vector<Code> v;
        auto ticks = [&](std::initializer_list<const char*> list) {
            for (const char* c : list)
                v.push_back({c, Form::Tick, {}});
        };
        auto numbers = [&](std::initializer_list<const char*> list) {
            for (const char* c : list)
                v.push_back({c, Form::Number, {}});
        };
        // General system and openings.
        v.push_back(
            {"GENS", Form::Word, {"STANDA", "GOREN", "KAPLAN", "PRECIS", "FORUM ", "2/1 GA"}});
        // A word shorter than six characters, such as "VUL", must be the whole option, because the
        // option is cut to six before comparing. A word ending in a blank, such as "IF NV ", is
        // the start of a longer option, and its blank is part of the comparison.
        v.push_back(
            {"WHEN",
             Form::Word,
             {"NON-VU", "VUL", "1ST OR", "3RD OR", "IF VUL", "IF NV ", "V, 3RD", "NV, 3R"}});
        numbers({"1NAL", "1NAH", "1NBL", "1NBH", "2NL", "2NH", "3NL", "3NH"});
        v.push_back({"NAMY", Form::Word, {"NAMYAT", "GAMBLI"}});
        for (std::string suit : {"C", "D", "H", "S"}) {
            // The number entries need no words, yet the list is not empty: its one element is the
            // code, for example "2CHL".
            v.push_back({nullptr, Form::Number, {"2" + suit + "HL"}});
            v.push_back({nullptr, Form::Number, {"2" + suit + "HH"}});
            v.push_back(
                {nullptr, Form::Word4, {"2" + suit + "IS", "STRO", "WEAK", "FLAN", "ROMA"}});
            v.push_back({nullptr, Form::Tick, {"2" + suit + "SN"}});
            std::vector<std::string> asks{"2" + suit + "2N", "FEATUR", "OGUST", "NON-FO"};
            // Only the diamond list must offer this word; asking it of the other suits would
            // demand an option no engine compares there.
            if (suit == "D") asks.push_back("SUIT B");
            v.push_back({nullptr, Form::Word, asks});
        }
        ticks({"FO2C", "NAT2"});
        v.push_back({"2C2D",
                     Form::Word,
                     {"2D NEG", "2D WAI", "2H VER", "2N IS ", "WAITIN", "# OF A", "# OF C"}});
        ticks({"ML14", "ML34", "ML15", "ML35", "CML2", "CML3", "CML4", "DML2", "DML3", "DML4",
               "VLOP", "VL3R", "VLPR", "2/1G", "2/1X", "XX2C", "XXNo", "SupD", "RosX"});
        // Notrump sequences.
        ticks({"Stay", "JACH", "JACS", "JAC2", "TeX1", "Tex2"});
        v.push_back({"1N2S", Form::Word, {"4-WAY ", "MINOR "}});
        // The first spelling has five characters and the second four, so an option has to be
        // exactly that text. The test insists on the first spelling only.
        v.push_back({"1N2N", Form::Word, {"-> 3" + Club, "->3" + Club}});
        for (std::string suit : {"C", "D", "H", "S"}) {
            std::vector<std::string> words{"1N3" + suit, "INVI", "WEAK", "SPLI"};
            if (suit == "C" || suit == "D") words.push_back("FORCIN");
            v.push_back({nullptr, Form::Word, words});
        }
        ticks({"Gerb", "SMOL", "CRAW", "Cart", "Pup1", "Pup2", "WALS", "Bela", "ACCP", "ASG"});
        v.push_back({"SYON", Form::Word, {"ALL DO", "PENALT", "ARTIFI"}});
        ticks({"NMF", "2ND-"});
        numbers({"Witt"});
        // SLOW is looked for only where the card shows a pick list; a card may carry a tick box
        // under this code.
        v.push_back({"LEBF", Form::TickOrWord, {"SLOW"}});
        ticks({"LEBS"});
        // Responses and raises.
        ticks({"M1NF", "M1NS"});
        numbers({"C1NL", "C1NH", "C2NL", "C2NH", "C3NL", "C3NH", "M2NL", "M2NH", "M3NL", "M3NH"});
        ticks({"1M2N", "1M3N", "BERG", "MRCS", "MRSp", "FREQ", "SWIS", "JSFo", "JSGo", "JSWk",
               "WJSA", "WJSC", "NSF2", "4SF1", "4SFG", "2NLo", "2NMi", "Q2Mi", "Q2Ma", "Q2Ar"});
        v.push_back({"(Q", Form::Word, {"WESTER", "LIMIT ", "GAME F"}});
        v.push_back({"MQ", Form::Word, {"WESTER", "LIMIT ", "GAME F"}});
        ticks({"DRUY", "DRUF", "2WAY", "REVD", "(DRI", "(DRW"});
        v.push_back({"(DRC", Form::Text, {}});
        v.push_back({"MDRC", Form::Word, {"WEAK"}});
        ticks({"MDRI", "MDRW", "MODI", "MODW", "(SRF", "(ODF", "/XML", "/XM+", "\\XML", "\\XM+",
               "\\XMW", "\\XiL", "\\Xi+", "\\XiW", "SupX", "UnUn", "MAXX"});
        v.push_back({"NegX", Form::Call, {}});
        // Slam bidding.
        ticks({"RKC", "RKC1", "RKCG", "KEYC", "DEPO", "DOPI", "CTL2"});
        v.push_back({"D.I.", Form::Word, {"D.I."}});
        // Competitive bidding.
        for (const char* c : {"ONTS", "ONTW"})
            v.push_back(
                {c, Form::Word, {"BROZEL", "ASTRO", "CANSIN", "D.O.N.", "CAPP/H", "LANDY"}});
        ticks({"CRAS", "QSMi", "QSMa", "QSAr", "QNMi", "QNMA", "QNAr", "TOPA", "TOPB", "SJo", "IJo",
               "SAND", "Ital", "JQLR", "JRWK", "Wk2L", "PAsk", "ActX"});
        // O2NL begins with the letter O and 02NL with the digit zero. They are separate codes, and
        // both must stand on the card.
        numbers({"O2NL", "O2NH", "02NL", "02NH", "SOCL", "SOCH"});
        v.push_back({"ResX", Form::Call, {}});
        // Card play.
        ticks({"3RDS", "3RDN", "LATN", "LCOU", "FOSN", "FOSS", "UPAS", "UPCS", "UPAN", "UPCN"});
        // The lower-case letters do no harm: the test upper-cases vocabulary and card codes alike,
        // so CLu is looked up as CLU.
        numbers({"CLu", "CLv"});
        // The defence-to-1NT texts the card window writes.
        for (const char* c :
             {"OSNX", "OSNC", "OSND", "OSNH", "OSNS", "OWNX", "OWNC", "OWND", "OWNH", "OWNS"})
            v.push_back({c, Form::Text, {}});
        return v;
    }();
    return codes;
}

// The code of an entry; entries made in loops carry it as their first word.
std::string CodeOf(const Code& c) {
    // An entry with a null code must have at least one word, or front() has nothing to return.
    return c.code ? c.code : c.words.front();
}
// Leaves out the leading code of a loop-made entry, so that the code is not looked for among the
// options of its own pick list.
std::vector<std::string> WordsOf(const Code& c) {
    if (c.code) return c.words;
    return {c.words.begin() + 1, c.words.end()};
}

// Rows of the opening-lead table and the number of cards of each row's holding.
const std::map<char, std::size_t> LeadRows = {
    {'1', 2}, {'2', 4}, {'3', 3}, {'4', 5}, {'5', 3}, {'6', 3}, {'7', 3}, {'8', 4}, {'9', 3},
    {'a', 4}, {'b', 3}, {'c', 4}, {'d', 4}, {'e', 2}, {'f', 4}, {'g', 3}, {'h', 5}, {'i', 4},
    {'j', 4}, {'k', 4}, {'l', 4}, {'m', 4}, {'n', 4}, {'o', 4}, {'p', 4}, {'q', 4}, {'r', 4},
};

struct ShippedCard {
    std::string file;
    std::string system; // the GENS word the card plays
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShippedCard. Failures then name the card file instead of dumping the raw bytes of the struct.
void PrintTo(const ShippedCard& card, std::ostream* os) {
    *os << card.file;
}

// The system is written as the card's value gives it, upper-cased and cut to six characters: hence
// "2/1 GA".
const ShippedCard Cards[] = {
    {"Std American.CC", "STANDA"},
    {"Two Over one.CC", "2/1 GA"},
    {"Precision.CC", "PRECIS"},
};

// Each test gets a freshly loaded card, so one that strips fonts or cuts codes does not affect the
// next.
class ShippedCardTest : public ::testing::TestWithParam<ShippedCard> {
protected:
    ScriptedPrompts prompts; // any notice while loading or building fails the test
    // Must stay below prompts: members are constructed in the order of their declaration, and the
    // card is built from prompts.
    TTheCC card{prompts};
    std::string bytes;
    void SetUp() override {
        bytes = ReadData(GetParam().file);
        card.LoadText(bytes, GetParam().file);
    }
    // Builds the values from the card and splits each line at its first "=", so a value may itself
    // contain that sign. A repeated code would silently overwrite the earlier entry here, which is
    // why duplicates are counted on the card's items instead.
    std::map<std::string, std::string> Values() {
        std::map<std::string, std::string> values;
        for (const std::string& line : BuildConventionValues(card, GetParam().file)) {
            auto eq = line.find('=');
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }
};

TEST_P(ShippedCardTest, ReadAndSavedAgainIsByteIdentical) {
    // Checked once before the values are built, so that a failure of plain loading and saving can
    // be told from damage done by building them.
    EXPECT_EQ(card.CardText(), bytes);
    Values(); // building the values cuts the codes; saving pads them again
    EXPECT_EQ(card.CardText(), bytes);
}

TEST_P(ShippedCardTest, BookkeepingLinesAndFontsAndPage) {
    ASSERT_FALSE(card.Items.empty());
    EXPECT_EQ(card.Items[0].Item.Kind, 'O'); // the options line sorts first
    int nameLines = 0;
    for (const CardLine& line : card.Items)
        nameLines += line.Item.Kind == 'A';
    EXPECT_EQ(nameLines, 1);
    for (int slot = 1; slot <= 9; ++slot)
        EXPECT_FALSE(card.FontNames[slot].empty()) << slot;
    // Slot 0 is left out, as in the loop above. Two slots with the same font would collapse into
    // one set element and give fewer than nine.
    std::set<std::string> names(card.FontNames.begin() + 1, card.FontNames.end());
    EXPECT_EQ(names.size(), 9u);
    // Every slot is used, so no font line is lost when unused ones are stripped.
    const std::size_t before = card.Items.size();
    card.StripExcessFonts();
    EXPECT_EQ(card.Items.size(), before);
    for (const CardLine& line : card.Items) {
        const TCCR& item = line.Item;
        // The box may touch the right or bottom edge of the page but not cross it; Left + Width
        // equal to CardPageSize still passes.
        EXPECT_TRUE(item.Left >= 0 && item.Top >= 0 && item.Left + item.Width <= CardPageSize &&
                    item.Top + item.Height <= CardPageSize)
            << line.Text;
        if (item.Kind == 'P') {
            EXPECT_FALSE(PickListTooLong(line.Text)) << line.Text;
            EXPECT_NE(ChosenOption(line.Text), "") << line.Text;
        }
    }
}

TEST_P(ShippedCardTest, EveryVocabularyCodeOnceWithAValueOfItsForm) {
    std::map<std::string, int> counts;
    std::map<std::string, const CardLine*> items;
    for (const CardLine& line : card.Items) {
        // Circles are skipped because their values are named by group, CLX plus the group
        // character; the lead table loop at the end checks them.
        if (!KindHasCode(line.Item.Kind) || line.Item.Kind == 'B' || line.Item.Kind == 'U')
            continue;
        // Short codes are padded with underscores up to now, so "RKC_" becomes "RKC". A code
        // without padding gives npos and is taken whole; one of nothing but underscores becomes
        // empty and is skipped.
        std::string code = UpperAscii(line.Item.Code.substr(0, line.Item.Code.find('_')));
        if (code.empty()) continue;
        ++counts[code];
        // The pointers refer into card.Items and are used after Values() has run, so building the
        // values must not add, remove or reorder items.
        items[code] = &line;
    }
    const auto values = Values();
    for (const Code& entry : Vocabulary()) {
        const std::string code = UpperAscii(CodeOf(entry));
        SCOPED_TRACE(code);
        // ASSERT, not EXPECT: for a missing code, at() below would throw and items[code] would
        // yield a null pointer to dereference.
        ASSERT_EQ(counts[code], 1);
        const std::string& value = values.at(code);
        const CardLine& line = *items[code];
        const std::vector<std::string> words = WordsOf(entry);
        switch (entry.form) {
        case Form::Tick:
            EXPECT_EQ(line.Item.Kind, 'C');
            // A blank mark gives "." and fails here, so a shipped tick box has to be plainly on or
            // off.
            EXPECT_TRUE(value == "X" || value == "O") << value;
            break;
        case Form::Number:
            EXPECT_EQ(line.Item.Kind, 'N');
            // Digits only, or the text "+up", which the engines read as 0. A range such as "12-14"
            // or the "." of an unusable text fails.
            EXPECT_TRUE(value == "+up" ||
                        value.find_first_not_of("0123456789") == std::string::npos)
                << value;
            break;
        case Form::Call:
            ASSERT_EQ(line.Item.Kind, 'N');
            // The level is read at index 2 and the strain at index 3, so anything under four
            // characters must stop the test first.
            ASSERT_GE(value.size(), 4u);
            EXPECT_TRUE(value[2] >= '1' && value[2] <= '7') << value;
            EXPECT_NE(std::string("CDHSN").find(value[3]), std::string::npos) << value;
            break;
        case Form::Text:
            EXPECT_EQ(line.Item.Kind, 'N');
            EXPECT_NE(value, ".");
            break;
        case Form::Word:
        case Form::Word4:
        case Form::TickOrWord: {
            // A tick box has no options to search, so the word check is left out for it.
            if (entry.form == Form::TickOrWord && line.Item.Kind == 'C') break;
            ASSERT_EQ(line.Item.Kind, 'P');
            // Each word the engines compare is one of the list's options.
            std::set<std::string> reachable;
            // Options are cut the way the engines see them: "Limit raise" becomes "LIMIT ", and
            // for Word4 "Strong" becomes "STRO". Options beyond the compared words are allowed.
            for (const std::string& option : PickListOptions(line.Text)) {
                std::string upper = UpperAscii(option).substr(0, 6);
                reachable.insert(entry.form == Form::Word4 ? upper.substr(0, 4) : upper);
            }
            for (const std::string& word : words) {
                // Of the two spellings of the 2NT transfer one is enough.
                if (code == "1N2N" && word == "->3" + Club) continue;
                EXPECT_TRUE(reachable.count(word)) << "\"" << word << "\"";
            }
            break;
        }
        }
    }
    // The lead table: 27 groups, one mark per card of the row's holding, and
    // a card to lead in every row.
    for (const auto& [group, cards] : LeadRows) {
        // Group characters keep their case, unlike the codes above. Row 4 has a holding of five
        // cards, so CLX4 must be five marks, for instance "OOOXO".
        const std::string marks = values.at(std::string("CLX") + group);
        SCOPED_TRACE(std::string("CLX") + group);
        EXPECT_EQ(marks.size(), cards);
        // X is a ticked circle and B the default one, so either names a card to lead; a row of O
        // alone names none.
        EXPECT_TRUE(marks.find_first_of("XB") != std::string::npos);
        EXPECT_EQ(marks.find_first_not_of("XOB"), std::string::npos);
    }
    EXPECT_EQ(values.at("GENS"), GetParam().system);
}

// When a group is split into two runs, building the values keeps only the later run and loses
// marks. Sorting must therefore leave the circles of a group next to each other.
TEST_P(ShippedCardTest, CircleGroupsStayTogetherAfterSorting) {
    std::string runs; // the group character of each run of circles, in card order
    for (const CardLine& line : card.Items) {
        if (line.Item.Kind != 'B' && line.Item.Kind != 'U') continue;
        ASSERT_FALSE(line.Text.empty());
        // A character is added only when the group changes. Circles a, a, b, a give "aba": three
        // runs but two distinct characters, so the last check fails.
        if (runs.empty() || runs.back() != line.Text[0]) runs += line.Text[0];
    }
    EXPECT_EQ(runs.size(), LeadRows.size()) << runs;
    EXPECT_EQ(std::set<char>(runs.begin(), runs.end()).size(), runs.size()) << runs;
}

TEST_P(ShippedCardTest, DefenceTextsMatchTheChosenDefences) {
    for (const char* pick : {"ONTS", "ONTW"}) {
        std::size_t index = 0;
        while (card.Items[index].Item.Code.rfind(pick, 0) != 0)
            ++index;
        const std::string text = card.Items[index].Text;
        TTheCC copy = card;
        // The text begins with the number of the chosen option counted from 1, while the call
        // takes an index from 0: '2' - '1' is 1, the second option. Choosing again what is already
        // chosen must leave every text on the card unchanged.
        copy.ShowNTSys(pick, text[0] - '1');
        for (std::size_t i = 0; i < card.Items.size(); ++i)
            EXPECT_EQ(copy.Items[i].Text, card.Items[i].Text) << pick;
    }
}

// gtest accepts only letters, digits and underscores in these names, so blanks and dots are
// dropped: "Two Over one.CC" becomes "TwoOveroneCC". The names must stay distinct. The cast is
// needed because isalpha is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cards, ShippedCardTest, ::testing::ValuesIn(Cards), [](const auto& info) {
    std::string name;
    for (char c : info.param.file)
        if (std::isalpha(static_cast<unsigned char>(c))) name += c;
    return name;
});

// With the default card names each side plays its own shipped card.
TEST(ShippedCards, EachSidePlaysItsDefaultCard) {
    ScriptedPrompts prompts;
    TTheCC card(prompts);
    deal::ProgramFolder folder(TRICKWORTH_DATA_DIR);
    deal::OptionsRec options;
    GameState state;
    // Both sides are read through the same card object, so the second read must leave the values
    // already stored for North-South alone.
    ReadCCStuff(card, folder, options, state, NorthSouth);
    ReadCCStuff(card, folder, options, state, EastWest);
    // Selects the side whose values the next questions are answered from; without the switch
    // further down both halves would test the same card.
    state.ConventionSettings = NorthSouth;
    EXPECT_TRUE(state.ConventionIs("GENS", "STANDA"));
    EXPECT_FALSE(state.ConventionOn("2/1G"));
    state.ConventionSettings = EastWest;
    EXPECT_TRUE(state.ConventionIs("GENS", "2/1 GA"));
    // Asked in lower case on purpose: the lookup must not depend on the case of the code.
    EXPECT_TRUE(state.ConventionOn("2/1g"));
    std::int32_t low = 0, high = 0;
    // The code is given without its last letter; the two ends of the range stand on the card as
    // 1NAL and 1NAH.
    state.ConventionRange("1NA", low, high);
    EXPECT_EQ(low, 15);
    EXPECT_EQ(high, 17);
}

// The alerts the bidding engine attaches to its calls.
const std::set<int> AttachedAlerts = [] {
    std::set<int> numbers;
    for (int n = 1; n <= 156; ++n)
        numbers.insert(n);
    // Eleven numbers are taken out of 1 to 156, which leaves 145 that need a text. When a call
    // starts to attach one of these, remove it from this list.
    for (int n : {4, 5, 24, 33, 39, 48, 69, 70, 77, 85, 144})
        numbers.erase(n);
    return numbers;
}();

TEST(ShippedAlerts, EveryAttachedAlertHasItsText) {
    const std::string bytes = ReadData("Alerts.TXT");
    // None of these may occur anywhere in a text, in upper or lower case: "Rem:" inside an alert
    // fails as well.
    const char* keys[] = {
        "DEAL:",    "DEALER:", "VULN:",    "BIDS:",  "BIDSYS:", "CARDS:",   "CONTRACT:",
        "DOCTYPE:", "EVENT:",  "IMPS:",    "MP:",    "PLAY:",   "PLAYERS:", "REM:",
        "RUBBER:",  "SCORE:",  "SCORING:", "TABLE:", "TRICKS:"};
    std::map<int, std::string> texts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        // Also keeps the loop finite: npos + 2 wraps round to 1, and the scan would start over
        // near the beginning of the file.
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        // Three columns for the number and at least one character of text, so that front() below
        // has something to read.
        ASSERT_GE(line.size(), 4u) << line;
        const int number = FieldInteger(line.substr(0, 3));
        const std::string text = line.substr(3);
        SCOPED_TRACE(line);
        EXPECT_LE(text.size(), 30u);
        EXPECT_NE(text.front(), ' ');
        EXPECT_TRUE(texts.emplace(number, text).second) << "one line per number";
        for (const char* key : keys)
            EXPECT_EQ(UpperAscii(text).find(key), std::string::npos);
    }
    // Checked in one direction only: the file may hold texts for numbers that are not in the set.
    for (int n : AttachedAlerts)
        EXPECT_TRUE(texts.count(n)) << "alert " << n;
}

} // namespace
} // namespace tw::conventions
