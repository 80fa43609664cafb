// The deal of a board: the generator's exact draws (so a board number always
// gives the same deal), practice deals that meet their pattern, and GetDeal
// between the hand file and the four hands.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <set>

using tw::deal::DealFailure;
using tw::deal::DealGenerator;
using tw::deal::TZKF;

namespace {

struct DealGen : ::testing::Test {
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    tw::GameState state;
    TZKF file{folder, prompts};
    DealGenerator gen{state, file, prompts};

    void SetUp() override { ASSERT_TRUE(file.OpenZKF("New Hands")); }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }

    // Generates board n afresh (as for a board not yet in the file).
    bool Generate(int n) {
        file.DealNumber = n;
        file.HandSeed.clear();
        return gen.GenerateBoardDeal();
    }

    void Practice() { state.Options.ProgramMode = 1; }
    tw::deal::TPracticePattern& Pattern() { return state.Options.PracticePattern; }
};

int Hcp(const TZKF& f, int seat) {
    int points = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = tw::Jack; rank <= tw::Ace; ++rank)
            if (f.Holdings[seat][suit] >> rank & 1u) points += rank - 10;
    return points;
}

int Length(const TZKF& f, int seat, int suit) {
    return std::popcount(f.Holdings[seat][suit]);
}

// Every card dealt once, 13 to each hand.
void ExpectWholeDeal(const TZKF& f) {
    tw::Holding all[4] = {};
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(all[suit] & f.Holdings[seat][suit], 0u) << "a card dealt twice";
            all[suit] |= f.Holdings[seat][suit];
            cards += Length(f, seat, suit);
        }
        EXPECT_EQ(cards, 13);
    }
    for (auto h : all)
        EXPECT_EQ(h, 0x7FFCu);
}

std::vector<tw::Holding> HandCards(const tw::GameState& state) {
    std::vector<tw::Holding> cards;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            cards.push_back(state.Hands[seat].Suits[suit].Cards);
    return cards;
}

bool Balanced(const TZKF& f, int seat) {
    int doubletons = 0;
    for (int suit = 0; suit < 4; ++suit) {
        int n = Length(f, seat, suit);
        if (n < 2 || n > 5) return false;
        doubletons += n == 2;
    }
    return doubletons <= 1;
}

} // namespace

// Random deals go into "New Hands.zkf", and into the files "New Hands N.zkf"
// its boards are set aside in when another program makes it a file that
// cannot take them; into no other hand file.
TEST(RandomDealFiles, AreNewHandsAndTheFilesItsBoardsAreSetAsideIn) {
    const struct {
        const char* name;
        bool random;
    } cases[] = {
        {"New Hands.zkf", true},    {"new hands.ZKF", true},    {"New Hands 1.zkf", true},
        {"New Hands 12.zkf", true}, {"New Hands 0.zkf", false}, {"New Hands x.zkf", false},
        {"New Hands .zkf", false},  {"Old Hands 1.zkf", false}, {"TF01.zkf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tw::deal::TakesRandomDeals(c.name), c.random) << c.name;
}

TEST_F(DealGen, RandomNumbersFollowTheLinearCongruentialRule) {
    gen.RandSeed = 100001;
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(gen.Random(52));
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{1, 37, 23, 15, 51}));
    EXPECT_EQ(gen.RandSeed, 4238240354u);
    gen.RandSeed = 0;
    EXPECT_EQ(gen.Random(0), 0u) << "Random(0) still moves the seed";
    EXPECT_EQ(gen.Random(1000000), 31379u);
}

TEST_F(DealGen, RandomBoardsGiveTheirFixedDeals) {
    struct Case {
        int board;
        tw::Seat dealer;
        std::uint8_t vul;
        const char* seed;
        const char* hands[4];
    };
    // Board 30000 times 100001 overflows a signed 32-bit number: the seed is
    // worked out in unsigned arithmetic.
    const Case cases[] = {
        {1,
         tw::North,
         0,
         "100000",
         {"S:KQJT64 H:5 D:Q87 C:J94 ", "S:A2 H:AT86 D:KJ9 C:K632 ", "S:983 H:KQJ974 D:53 C:87 ",
          "S:75 H:32 D:AT642 C:AQT5 "}},
        {2,
         tw::East,
         1,
         "200005",
         {"S:A865 H:84 D:A93 C:A865 ", "S:3 H:JT2 D:QJT862 C:QT2 ", "S:72 H:KQ97653 D:K C:J97 ",
          "S:KQJT94 H:A D:754 C:K43 "}},
        {16,
         tw::West,
         2,
         "1600027",
         {"S:T H:T76 D:AQJ872 C:AQT ", "S:K62 H:AQJ54 D:T3 C:876 ", "S:A98743 H:K9832 D: C:42 ",
          "S:QJ5 H: D:K9654 C:KJ953 "}},
        {30000,
         tw::West,
         2,
         "3000030011",
         {"S:KQJT9 H:96 D:A85 C:A82 ", "S:A42 H:AK73 D:762 C:QJ3 ", "S:76 H:Q54 D:Q93 C:KT965 ",
          "S:853 H:JT82 D:KJT4 C:74 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board));
        ASSERT_TRUE(Generate(c.board));
        EXPECT_EQ(file.Dealer, c.dealer);
        EXPECT_EQ(file.Vulnerability, c.vul);
        EXPECT_EQ(file.HandSeed, c.seed);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(file.CardString(seat), c.hands[seat]);
    }
}

TEST_F(DealGen, SameBoardSameDealWhateverCameBefore) {
    ASSERT_TRUE(Generate(7));
    auto first = file.Holdings;
    for (int n = 100; n < 110; ++n)
        ASSERT_TRUE(Generate(n));
    Practice();
    Pattern().HcpMin[0] = "15";
    ASSERT_TRUE(Generate(7));
    state.Options.ProgramMode = 0;
    ASSERT_TRUE(Generate(7));
    EXPECT_EQ(file.Holdings, first);
}

TEST_F(DealGen, TypedSeedChoosesOtherDealsTheSameEachTime) {
    ASSERT_TRUE(Generate(7));
    const auto plain = file.Holdings;
    const auto dealer = file.Dealer;
    const auto vul = file.Vulnerability;
    file.TypedSeed = 12345;
    ASSERT_TRUE(Generate(7));
    const auto seeded = file.Holdings;
    EXPECT_NE(seeded, plain) << "the typed seed takes effect";
    EXPECT_EQ(file.Dealer, dealer);
    EXPECT_EQ(file.Vulnerability, vul);
    file.TypedSeed = 54321;
    ASSERT_TRUE(Generate(7));
    EXPECT_NE(file.Holdings, seeded);
    file.TypedSeed = 12345;
    ASSERT_TRUE(Generate(7));
    EXPECT_EQ(file.Holdings, seeded) << "the same seed gives the same board";
}

// The seed that dealt a board is the one its record names: a typed seed is
// the board's own, typing any board's shown seed deals its cards, and the
// typed seed deals one board only.
TEST_F(DealGen, TheRecordedSeedIsTheOneThatDealtTheCards) {
    file.TypedSeed = 12345;
    ASSERT_TRUE(Generate(7));
    EXPECT_EQ(file.HandSeed, "12345");
    EXPECT_EQ(file.TypedSeed, 0u);
    const auto seeded = file.Holdings;
    file.TypedSeed = 12345;
    ASSERT_TRUE(Generate(30));
    EXPECT_EQ(file.Holdings, seeded) << "the seed, not the board number, deals the cards";

    // Board 2's own seed, shown as "# 200005", typed for board 9.
    ASSERT_TRUE(Generate(2));
    ASSERT_EQ(file.HandSeed, "200005");
    const auto boardTwo = file.Holdings;
    file.TypedSeed = 200005;
    ASSERT_TRUE(Generate(9));
    EXPECT_EQ(file.Holdings, boardTwo);
    EXPECT_EQ(file.HandSeed, "200005");

    // The board after a typed seed is dealt from its number again.
    ASSERT_TRUE(Generate(7));
    const auto plain = file.Holdings;
    file.TypedSeed = 12345;
    ASSERT_TRUE(Generate(8));
    file.DealNumber = 7;
    ASSERT_TRUE(gen.GenerateBoardDeal());
    EXPECT_EQ(file.Holdings, plain);
    EXPECT_NE(file.HandSeed, "12345");
}

TEST_F(DealGen, StoredSeedThatIsTheBoardProductGivesDealerAndVulnerability) {
    file.DealNumber = 3;
    file.HandSeed = std::to_string(3u * 100001u); // 300003: dealer 3, vulnerability 0
    ASSERT_TRUE(gen.GenerateBoardDeal());
    EXPECT_EQ(file.Dealer, tw::West);
    EXPECT_EQ(file.Vulnerability, 0);
    EXPECT_EQ(file.HandSeed, "300003");
}

TEST_F(DealGen, DealerAndVulnerabilityOfTheBoard) {
    // In rubber scoring the vulnerability follows the games won in the rubber.
    state.Options.ScoringMethod = 2;
    state.Options.Rubber[tw::EastWest][0] = 1;
    ASSERT_TRUE(Generate(1));
    EXPECT_EQ(file.Vulnerability, 2);
    state.Options.Rubber[tw::NorthSouth][0] = 1;
    ASSERT_TRUE(Generate(5));
    EXPECT_EQ(file.Vulnerability, 3);
    state.Options.ScoringMethod = 0;

    // A practice dealer deals every board; random mode ignores it.
    Pattern().DealerChoice = 3; // South
    Practice();
    for (int n : {1, 2, 3, 4}) {
        ASSERT_TRUE(Generate(n));
        EXPECT_EQ(file.Dealer, tw::South);
    }
    state.Options.ProgramMode = 0;
    ASSERT_TRUE(Generate(2));
    EXPECT_EQ(file.Dealer, tw::East);
}

TEST_F(DealGen, PracticeDealsMeetTheirPattern) {
    struct Case {
        const char* name;
        void (*set)(tw::deal::TPracticePattern&);
        bool (*meets)(const TZKF&);
    };
    const Case cases[] = {
        {"North 15-17 balanced",
         [](auto& p) {
             p.HcpMin[0] = "15";
             p.HcpMax[0] = "17";
             p.Balanced[0] = 1;
         },
         [](const TZKF& f) { return Hcp(f, 0) >= 15 && Hcp(f, 0) <= 17 && Balanced(f, 0); }},
        {"North five spades 11-15, South 6-9 with at least one spade",
         [](auto& p) {
             p.HcpMin[0] = "11";
             p.HcpMax[0] = "15";
             p.SuitMin[0][3] = "5";
             p.HcpMin[2] = "6";
             p.HcpMax[2] = "9";
             p.SuitMin[2][3] = "1";
         },
         [](const TZKF& f) {
             return Hcp(f, 0) >= 11 && Hcp(f, 0) <= 15 && Length(f, 0, 3) >= 5 && Hcp(f, 2) >= 6 &&
                    Hcp(f, 2) <= 9 && Length(f, 2, 3) >= 1;
         }},
        {"East a weak two in hearts, West no more than two hearts",
         [](auto& p) {
             p.HcpMin[1] = "5";
             p.HcpMax[1] = "10";
             p.SuitMin[1][2] = "6";
             p.SuitMax[1][2] = "6";
             p.SuitMax[3][2] = "2";
         },
         [](const TZKF& f) {
             return Hcp(f, 1) >= 5 && Hcp(f, 1) <= 10 && Length(f, 1, 2) == 6 &&
                    Length(f, 3, 2) <= 2;
         }},
        {"blank limits mean none, and a void is asked for",
         [](auto& p) {
             p.HcpMin[3] = "";
             p.HcpMax[3] = " ";
             p.SuitMax[3][0] = "0";
         },
         [](const TZKF& f) { return Length(f, 3, 0) == 0; }},
    };
    Practice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tw::deal::SetPracticeDefaults(Pattern());
        c.set(Pattern());
        int failures = 0;
        for (int n = 1; n <= 2500; ++n) {
            ASSERT_TRUE(Generate(n));
            if (!c.meets(file)) ++failures;
            if (n % 97 == 0) ExpectWholeDeal(file);
        }
        EXPECT_EQ(failures, 0);
    }
}

TEST_F(DealGen, MixedPracticeDealsAreHalfRandom) {
    Practice();
    Pattern().HcpMin[0] = "20";
    Pattern().MixRandom = 1;
    int met = 0;
    for (int n = 1; n <= 400; ++n) {
        ASSERT_TRUE(Generate(n));
        met += Hcp(file, 0) >= 20;
    }
    EXPECT_GT(met, 150);
    EXPECT_LT(met, 260);
}

TEST_F(DealGen, PatternThatCannotBeMetIsReportedAndNothingIsWritten) {
    Practice();
    ASSERT_TRUE(Generate(1));
    auto hands = HandCards(state);
    int lines = file.Count();
    std::string onDisk = tw::test::ReadTestFile(temp / "New Hands.zkf");

    struct Case {
        const char* name;
        void (*set)(tw::deal::TPracticePattern&);
    };
    const Case cases[] = {
        {"North and South 20-22",
         [](auto& p) {
             p.HcpMin[0] = p.HcpMin[2] = "20";
             p.HcpMax[0] = p.HcpMax[2] = "22";
         }},
        {"least points past the weight table", [](auto& p) { p.HcpMin[1] = "35"; }},
        {"least points above the most",
         [](auto& p) {
             p.HcpMin[1] = "12";
             p.HcpMax[1] = "10";
         }},
        {"fourteen cards in one hand",
         [](auto& p) {
             p.SuitMin[0][0] = "7";
             p.SuitMin[0][1] = "7";
         }},
        {"fourteen spades", [](auto& p) { p.SuitMin[0][3] = p.SuitMin[1][3] = "7"; }},
        {"least hearts above the most",
         [](auto& p) {
             p.SuitMin[2][2] = "6";
             p.SuitMax[2][2] = "4";
         }},
        {"balanced with at most one club",
         [](auto& p) {
             p.Balanced[3] = 1;
             p.SuitMax[3][0] = "1";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tw::deal::SetPracticeDefaults(Pattern());
        c.set(Pattern());
        file.DealNumber = 2;
        prompts.ExpectMessage(tw::deal::PatternTooRestrictiveMessage);
        EXPECT_FALSE(gen.GetDeal());
        EXPECT_EQ(gen.LastFailure, DealFailure::PatternTooRestrictive);
        EXPECT_EQ(file.Count(), lines);
        EXPECT_EQ(HandCards(state), hands) << "the hands are left as they were";
    }
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), onDisk);
}

TEST_F(DealGen, PatternTooRareForTheAttemptsFails) {
    // No deal meets it, though no count of points or cards shows that
    // beforehand: North with no points and all thirteen spades.
    Practice();
    Pattern().HcpMax[0] = "0";
    Pattern().SuitMin[0][3] = "13";
    file.DealNumber = 1;
    EXPECT_FALSE(gen.GenerateDeal());
    EXPECT_GE(gen.DealAttempts, tw::deal::MaxDealAttempts);
}

TEST_F(DealGen, GetDealReadsOrGeneratesIntoNewHandsOnly) {
    file.DealNumber = 4;
    ASSERT_TRUE(gen.GetDeal());
    EXPECT_EQ(state.LastStrain, tw::Spades);
    EXPECT_EQ(file.TheLastHand(), 4);
    auto deal = file.Holdings;
    EXPECT_EQ(state.Hands[tw::South].Suits[tw::Hearts].DealtCards, deal[tw::South][tw::Hearts]);
    EXPECT_EQ(state.RelativeVul[tw::NorthSouth], 1); // board 4: both vulnerable, so equal
    EXPECT_EQ(state.RelativeVul[tw::NorthSouth], state.RelativeVul[tw::EastWest]);
    // The deal is saved with the board's table, not on its own.
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf").find("DEAL: 4"), std::string::npos);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), file.Text());

    // Read back rather than generated again.
    TZKF again(folder, prompts);
    DealGenerator other(state, again, prompts);
    ASSERT_TRUE(again.OpenZKF("New Hands"));
    again.DealNumber = 4;
    ASSERT_TRUE(other.GetDeal());
    EXPECT_EQ(again.Holdings, deal);
    EXPECT_EQ(again.Count(), file.Count());

    // North-South vulnerable on board 2: unfavourable for them.
    file.DealNumber = 2;
    ASSERT_TRUE(gen.GetDeal());
    EXPECT_EQ(state.RelativeVul[tw::NorthSouth], 2);
    EXPECT_EQ(state.RelativeVul[tw::EastWest], 0);
}

TEST_F(DealGen, FaultyOrMissingBoardIsReportedNotDealtAgain) {
    std::string text = "Doctype: ZKF 1.1\nEvent: x\nScoring: IMP\nDEAL: 1\nDEALER: N\nVULN: NONE\n"
                       "CARDS: N: S:AKQ\n";
    tw::test::WriteTestFile(temp / "New Hands.zkf", text);
    tw::test::WriteTestFile(temp / "TF Club.zkf", text);
    ASSERT_TRUE(file.OpenZKF("New Hands"));
    file.DealNumber = 1;
    prompts.ExpectMessage("Line 4: Hand missing for E");
    prompts.ExpectMessage("Board 1 of New Hands.zkf is faulty");
    EXPECT_FALSE(gen.GetDeal());
    EXPECT_EQ(gen.LastFailure, DealFailure::BoardFaulty);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), text);

    ASSERT_TRUE(file.OpenZKF("TF Club"));
    file.DealNumber = 2;
    prompts.ExpectMessage("Board 2 is not in TF Club.zkf");
    EXPECT_FALSE(gen.GetDeal());
    EXPECT_EQ(gen.LastFailure, DealFailure::BoardMissing);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "TF Club.zkf"), text);
}

// Past board 99999, the last a DEAL line can hold: no board 100000 is
// written (its six digits were refused by the format and by the program's
// own reader, and the board dealt again at every start). The player is
// asked once whether to start a new "New Hands.zkf" at board 1: not now,
// and nothing is dealt or written; yes, and board 1 is dealt into the new
// file, the old one kept as "Old Hands.zkf". So too at a start that finds
// the boards set aside from the file ending at 99999, where nothing is said
// (it said the file went on from board 100000), and the "New Hands.zkf" of
// no board is not kept.
TEST_F(DealGen, PastTheLastBoardNumberANewFileIsStartedAtBoardOne) {
    const std::string text = "Doctype: ZKF 1.1\r\nEvent: x\r\nScoring: IMP\r\n"
                             "DEAL: 99999\r\nDEALER: N\r\nVULN: NONE\r\n"
                             "CARDS: N: S:AKQJ H:AKQ D:AKQ C:AKQ\r\n"
                             "       E: S:T98 H:JT9 D:JT9 C:JT98\r\n"
                             "       S: S:765 H:8765 D:876 C:765\r\n"
                             "       W: S:432 H:432 D:5432 C:432\r\n";
    const std::string question = "Board 100000 is past the last board a hand file can hold "
                                 "(99999). Start a New Hands file at hand number 1?";
    for (const bool setAside : {false, true}) {
        SCOPED_TRACE(setAside ? "board 99999 set aside" : "board 99999 in the file");
        if (setAside) {
            tw::test::WriteTestFile(temp / "New Hands.zkf", "Doctype: ZKF 1.1\r\n");
            std::string aside = text;
            aside.insert(aside.find("DEAL: "), tw::deal::SetAsideLine("New Hands.zkf") + "\r\n");
            tw::test::WriteTestFile(temp / "New Hands 1.zkf", aside);
        } else {
            tw::test::WriteTestFile(temp / "New Hands.zkf", text);
        }
        TZKF handFile(folder, prompts);
        DealGenerator dealer(state, handFile, prompts);
        ASSERT_TRUE(handFile.OpenNewHands());
        EXPECT_TRUE(prompts.Done());
        handFile.DealNumber = handFile.TheLastHand() + 1;
        ASSERT_EQ(handFile.DealNumber, 100000);
        prompts.ExpectQuestion(question, false);
        EXPECT_FALSE(dealer.GetDeal());
        EXPECT_EQ(dealer.LastFailure, DealFailure::BoardMissing);
        EXPECT_TRUE(prompts.Done());
        ASSERT_TRUE(handFile.Save());
        EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf").find("DEAL: 100000"),
                  std::string::npos);
        prompts.ExpectQuestion(question, true);
        ASSERT_TRUE(dealer.GetDeal());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(handFile.FileName, "New Hands.zkf");
        EXPECT_EQ(handFile.DealNumber, 1);
        ASSERT_TRUE(handFile.Save());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF("New Hands"));
        EXPECT_TRUE(again.ReadDeal(1));
        EXPECT_EQ(again.TheLastHand(), 1);
        // A "New Hands.zkf" of no board is not kept: "Old Hands.zkf" is
        // still the file of the round before.
        ASSERT_TRUE(again.OpenZKF("Old Hands"));
        EXPECT_EQ(again.TheLastHand(), 99999);
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

TEST_F(DealGen, ThousandRandomDealsAreWholeAndDistinct) {
    std::set<std::string> deals;
    for (int n = 1; n <= 1000; ++n) {
        ASSERT_TRUE(Generate(n));
        ExpectWholeDeal(file);
        std::string key;
        for (int seat = 0; seat < 4; ++seat)
            key += file.CardString(seat);
        deals.insert(key);
    }
    EXPECT_EQ(deals.size(), 1000u);
}
