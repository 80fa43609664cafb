// The custom-hand editor's rules: which card goes to which hand, "Deal to"
// moving clockwise, the 13-card limit, what "Deal && Save" completes, stores
// and shows again, and where the table goes on when the editor closes.
#include "deal/CustomHands.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>

using namespace tw;
using tw::deal::CustomHands;

namespace {

const std::string Header = "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n";

struct CustomEditor : ::testing::Test {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    GameState state;
    deal::TZKF file{folder, prompts};
    deal::DealGenerator gen{state, file, prompts};
    CustomHands editor{state, file, gen, folder};

    void SetUp() override {
        // The table is at board 4 of "New Hands.zkf", which holds boards 1 to 4.
        ASSERT_TRUE(file.OpenZKF("New Hands"));
        for (int n = 1; n <= 4; ++n) {
            file.DealNumber = n;
            ASSERT_TRUE(gen.GetDeal());
        }
        gen.RandSeed = 12345;
        state.LastStrain = NoTrump; // as in the play of a notrump contract
        editor.FormActivate();
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }

    TSuitData& Suit(int seat, int suit) { return state.Hands[seat].Suits[suit]; }
    void Give(Seat seat, const std::string& cards) {
        editor.ToHandGroupClick(seat);
        for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
            ASSERT_TRUE(editor.AddCardClick(cards[i], cards[i + 1])) << cards.substr(i, 2);
    }
    // The stored board's holding of a seat and suit, read back from the file.
    Holding Stored(int board, int seat, int suit) {
        deal::TZKF back(folder, prompts);
        EXPECT_TRUE(back.OpenZKF("Custom Hands"));
        EXPECT_TRUE(back.ReadDeal(board));
        return back.Holdings[seat][suit];
    }
};

// Every card dealt once, 13 to each hand.
void ExpectWholeDeal(const deal::TZKF& f) {
    Holding all[4] = {};
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(all[suit] & f.Holdings[seat][suit], 0u);
            all[suit] |= f.Holdings[seat][suit];
            cards += std::popcount(f.Holdings[seat][suit]);
        }
        EXPECT_EQ(cards, 13) << "seat " << seat;
    }
    for (int suit = 0; suit < 4; ++suit)
        EXPECT_EQ(all[suit], 0x7FFCu);
}

Holding Bits(std::initializer_list<int> ranks) {
    Holding h = 0;
    for (int r : ranks)
        h |= Holding{1} << r;
    return h;
}

} // namespace

TEST_F(CustomEditor, OpensOnTheTablesDealAndTheCustomFilesNextBoard) {
    EXPECT_EQ(file.FileName, "Custom Hands.zkf");
    EXPECT_TRUE(folder.Exists("Custom Hands.zkf"));
    EXPECT_EQ(editor.LastDeal, 0);
    EXPECT_EQ(editor.BoardNumber(), 1);
    // Board 1's dealer and vulnerability, not the table's board 4's.
    EXPECT_EQ(file.Dealer, North);
    EXPECT_EQ(file.Vulnerability, 0);
    EXPECT_EQ(state.LastStrain, 3);
    ASSERT_EQ(editor.FileNames, std::vector<std::string>{"Custom Hands"});
    EXPECT_EQ(editor.FileIndex, 0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(state.Hands[seat].TotalCards(), 13);
    EXPECT_TRUE(editor.DealComplete);
}

// Opened while the table's board is still being bid or played, the editor
// starts from empty hands, not from that board's deal: left without a choice
// it gives the board back to the table, which goes on with it. Once the
// board is over it starts from its deal, as above.
TEST_F(CustomEditor, WhileTheBoardIsInPlayItsHandsStartEmpty) {
    editor.FormClose(false);
    ASSERT_EQ(file.FileName, "New Hands.zkf");
    SeatArray<SuitArray<TSuitData>> table{};
    for (int seat = 0; seat < 4; ++seat)
        table[seat] = state.Hands[seat].Suits;
    for (const std::uint8_t phase : {PhaseBidding, PhaseTestPad, PhaseAuctionOver, PhasePlay}) {
        SCOPED_TRACE(int(phase));
        state.GamePhase = phase;
        editor.FormActivate();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(state.Hands[seat].TotalCards(), 0) << "seat " << seat;
            for (int suit = 0; suit < 4; ++suit)
                EXPECT_EQ(Suit(seat, suit).DealtCards, 0u) << "seat " << seat << " suit " << suit;
        }
        EXPECT_FALSE(editor.DealComplete);
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 2; rank <= Ace; ++rank)
                EXPECT_TRUE(editor.RankButtonEnabled(static_cast<TSuit>(suit), rank));
        // An outline given now is completed from the whole deck.
        Give(North, "SA");
        ASSERT_TRUE(editor.ButDealClick());
        editor.FormClose(false);
        EXPECT_EQ(file.FileName, "New Hands.zkf");
        EXPECT_EQ(file.DealNumber, 4);
        for (int seat = 0; seat < 4; ++seat)
            for (int suit = 0; suit < 4; ++suit) {
                EXPECT_EQ(Suit(seat, suit).Cards, table[seat][suit].Cards);
                EXPECT_EQ(Suit(seat, suit).DealtCards, table[seat][suit].DealtCards);
            }
    }
}

TEST_F(CustomEditor, CompletionKeepsWhatWasGiven) {
    struct Case {
        const char* name;
        std::string north, east; // suit letter and rank pairs; "SV" a void
        // What the completed board must show.
        std::function<void(const deal::TZKF&)> check;
    };
    const Case cases[] = {
        {"three top spades: the rest from the other suits", "SASKSQ", "",
         [](const deal::TZKF& f) {
             EXPECT_EQ(f.Holdings[North][Spades], Bits({14, 13, 12}));
         }},
        {"a card in every suit: the rest anywhere", "SASKSQH2D3C4", "",
         [](const deal::TZKF& f) {
             EXPECT_EQ(f.Holdings[North][Spades] & Bits({14, 13, 12}), Bits({14, 13, 12}));
             EXPECT_TRUE(f.Holdings[North][Hearts] >> 2 & 1u);
             EXPECT_TRUE(f.Holdings[North][Diamonds] >> 3 & 1u);
             EXPECT_TRUE(f.Holdings[North][Clubs] >> 4 & 1u);
         }},
        {"a spade void never gets a spade", "SV", "",
         [](const deal::TZKF& f) { EXPECT_EQ(f.Holdings[North][Spades], 0u); }},
        {"two small hearts: two hearts from two to ten", "", "HXHX",
         [](const deal::TZKF& f) {
             EXPECT_EQ(std::popcount(f.Holdings[East][Hearts]), 2);
             EXPECT_EQ(f.Holdings[East][Hearts] & ~0x7FCu, 0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.ButClearClick();
        Give(North, c.north);
        Give(East, c.east);
        // Several boards from one outline: each keeps it.
        for (int k = 0; k < 6; ++k) {
            const int board = editor.BoardNumber();
            ASSERT_TRUE(editor.ButDealClick());
            EXPECT_EQ(editor.BoardNumber(), board + 1);
            deal::TZKF back(folder, prompts);
            ASSERT_TRUE(back.OpenZKF("Custom Hands"));
            ASSERT_TRUE(back.ReadDeal(board));
            ExpectWholeDeal(back);
            c.check(back);
            // The outline is on screen again, not the completed deal.
            EXPECT_EQ(Suit(North, Spades).Cards, Suit(North, Spades).DealtCards);
        }
    }
    EXPECT_EQ(Suit(East, Hearts).SmallCards, 2);
    EXPECT_EQ(Suit(East, Hearts).Cards, 0u);
}

TEST_F(CustomEditor, DealToMovesClockwiseToTheNextHandWithRoom) {
    editor.ButClearClick();
    EXPECT_EQ(editor.DealToHand, North);
    EXPECT_TRUE(editor.Shaded(East));
    EXPECT_FALSE(editor.Shaded(North));
    Give(North, "SASKSQSJSTS9S8S7S6S5S4S3");
    EXPECT_EQ(editor.DealToHand, North);
    ASSERT_TRUE(editor.AddCardClick('S', '2')); // the 13th card
    EXPECT_EQ(editor.DealToHand, East);
    EXPECT_FALSE(editor.RankButtonEnabled(Spades, 2)) << "held by North";
    // West full and North, East, South full but for one card of East: the
    // 13th card of West moves "Deal to" round to East.
    Give(South, "HAHKHQHJHTH9H8H7H6H5H4H3H2");
    EXPECT_EQ(editor.DealToHand, West);
    Give(East, "DADKDQDJDTD9D8D7D6D5D4D3");
    EXPECT_EQ(editor.DealToHand, East);
    Give(West, "CACKCQCJCTC9C8C7C6C5C4C3C2");
    EXPECT_EQ(editor.DealToHand, East);
    EXPECT_FALSE(editor.DealComplete);
    ASSERT_TRUE(editor.AddCardClick('D', '2'));
    EXPECT_TRUE(editor.DealComplete);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(editor.Shaded(static_cast<Seat>(seat))) << seat;
    // A card given back to the deck makes its hand the "Deal to" hand.
    editor.CardClick(South, Hearts, 9);
    EXPECT_EQ(editor.DealToHand, South);
    EXPECT_FALSE(editor.DealComplete);
    EXPECT_TRUE(editor.RankButtonEnabled(Hearts, 9));
}

TEST_F(CustomEditor, AHandIsRefusedAFourteenthCard) {
    editor.ButClearClick();
    Give(North, "SASKSQSJSTS9S8S7S6S5S4S3SX");
    EXPECT_EQ(state.Hands[North].TotalCards(), 13);
    // A full hand kept as the "Deal to" hand (as after storing a board whose
    // North was given whole) takes no further card, small card or not.
    editor.DealToHand = North;
    EXPECT_FALSE(editor.RankButtonEnabled(Hearts, Ace));
    EXPECT_FALSE(editor.SmallButtonEnabled(Hearts));
    EXPECT_FALSE(editor.AddCardClick('H', 'A'));
    EXPECT_FALSE(editor.AddCardClick('H', 'X'));
    EXPECT_EQ(state.Hands[North].TotalCards(), 13);
    EXPECT_EQ(Suit(North, Hearts).Cards, 0u);
    // After a board is stored the outline is shown with "Deal to" on
    // the first hand with room: the next card goes to East.
    ASSERT_TRUE(editor.ButDealClick());
    EXPECT_EQ(editor.DealToHand, East);
    ASSERT_TRUE(editor.AddCardClick('H', 'A'));
    EXPECT_EQ(state.Hands[North].TotalCards(), 13);
    EXPECT_EQ(Suit(East, Hearts).Cards, Bits({14}));
}

TEST_F(CustomEditor, SmallCardsAreLimitedByTheSpotCardsLeft) {
    editor.ButClearClick();
    Give(North, "C2C3C4C5C6C7");
    Give(East, "CXCX");
    EXPECT_EQ(editor.TotalXesLeft(Clubs), 1);
    ASSERT_TRUE(editor.AddCardClick('C', 'X'));
    EXPECT_EQ(editor.TotalXesLeft(Clubs), 0);
    EXPECT_FALSE(editor.SmallButtonEnabled(Clubs));
    EXPECT_FALSE(editor.RankButtonEnabled(Clubs, 9)) << "the small cards need it";
    EXPECT_TRUE(editor.RankButtonEnabled(Clubs, Jack));
    EXPECT_FALSE(editor.AddCardClick('C', 'X'));
    // The void button takes the suit's cards away and a card ends the void.
    editor.ToHandGroupClick(North);
    ASSERT_TRUE(editor.AddCardClick('C', 'V'));
    EXPECT_EQ(Suit(North, Clubs).SmallCards, -1);
    EXPECT_EQ(Suit(North, Clubs).Cards, 0u);
    ASSERT_TRUE(editor.AddCardClick('C', 'A'));
    EXPECT_EQ(Suit(North, Clubs).SmallCards, 0);
    EXPECT_EQ(Suit(North, Clubs).Cards, Bits({14}));
}

TEST_F(CustomEditor, AnOutlineThatCannotBeCompletedStoresNothing) {
    editor.ButClearClick();
    // North may hold only spades: three given, ten more wanted, nine left.
    Give(North, "CVDVHVSASKSQ");
    Give(East, "S2");
    const int board = editor.BoardNumber();
    EXPECT_FALSE(editor.ButDealClick());
    EXPECT_EQ(editor.BoardNumber(), board);
    EXPECT_EQ(file.TheLastHand(), 0);
    EXPECT_EQ(Suit(North, Spades).Cards, Bits({14, 13, 12}));
    EXPECT_EQ(Suit(North, Hearts).SmallCards, -1);
    EXPECT_EQ(Suit(East, Spades).Cards, Bits({2}));
}

// A whole deal given card by card is stored as it stands, though another
// deal (the table's) is the saved outline from before.
TEST_F(CustomEditor, AWholeDealGivenCardByCardIsStoredAsGiven) {
    editor.ButClearClick();
    Give(North, "SASKSQSJSTS9S8S7S6S5S4S3S2");
    Give(East, "HAHKHQHJHTH9H8H7H6H5H4H3H2");
    Give(South, "DADKDQDJDTD9D8D7D6D5D4D3D2");
    Give(West, "CACKCQCJCTC9C8C7C6C5C4C3C2");
    ASSERT_TRUE(editor.DealComplete);
    ASSERT_TRUE(editor.ButDealClick());
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(Stored(1, seat, suit), seat + suit == 3 ? 0x7FFCu : 0u)
                << seat << " " << suit;
    // Deal && Save again: the same deal once more, all four hands as saved.
    ASSERT_TRUE(editor.ButDealClick());
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(Stored(2, seat, suit), Stored(1, seat, suit));
}

TEST_F(CustomEditor, StoredBoardsTakeTheirDealerAndVulnerability) {
    editor.DealerGroupClick(West);
    editor.VulGroupClick(3);
    ASSERT_TRUE(editor.ButDealClick()); // the table's deal as board 1
    EXPECT_EQ(editor.BoardNumber(), 2);
    EXPECT_EQ(file.Dealer, East) << "board 2 by the board rules";
    EXPECT_EQ(file.Vulnerability, 1);
    deal::TZKF back(folder, prompts);
    ASSERT_TRUE(back.OpenZKF("Custom Hands"));
    ASSERT_TRUE(back.ReadDeal(1));
    EXPECT_EQ(back.Dealer, West);
    EXPECT_EQ(back.Vulnerability, 3);
    EXPECT_TRUE(back.HandSeed.empty());
    ExpectWholeDeal(back);
}

TEST_F(CustomEditor, ClosingWithBoardsStoredPlaysTheFirstOfThem) {
    test::WriteTestFile(temp / "Club.zkf", Header + "DEAL: 1\nDEALER: N\nVULN: NONE\n"
                                                    "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 \n"
                                                    "       E: S:J98 H:AK2 D:AKQ C:9876 \n"
                                                    "       S: S:T76 H:876 D:JT9 C:AKQ2 \n"
                                                    "       W: S:543 H:Q543 D:5432 C:JT \n");
    editor.ComboBoxExit("Club");
    EXPECT_EQ(editor.LastDeal, 1);
    EXPECT_EQ(editor.BoardNumber(), 2);
    const Holding tableSpades = Suit(North, Spades).DealtCards;
    ASSERT_TRUE(editor.ButDealClick());
    ASSERT_TRUE(editor.ButDealClick());
    editor.FormClose(true);
    EXPECT_EQ(file.FileName, "Club.zkf");
    EXPECT_EQ(file.DealNumber, 1) << "the table's next board is 2, the first stored";
    EXPECT_EQ(file.TheLastHand(), 3);
    EXPECT_EQ(state.LastStrain, NoTrump);
    EXPECT_EQ(Suit(North, Spades).DealtCards, tableSpades) << "the table's hands again";
}

TEST_F(CustomEditor, ClosingWithoutABoardStoredGoesBackToNewHands) {
    editor.FormClose(true);
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(file.DealNumber, 4) << "the table's next board is the one after the last";
}

// The same with "New Hands.zkf" read-only and the boards of random deals
// going on in "New Hands 1.zkf": the table goes back there, after its last
// board, where "New Hands.zkf" was opened and the next board asked whether
// to play its hands again.
TEST_F(CustomEditor, ClosingWithoutABoardStoredGoesBackWhereRandomBoardsGo) {
    test::WriteTestFile(temp / "New Hands 1.zkf", Header + deal::SetAsideLine("New Hands.zkf") +
                                                      "\nDEAL: 5\nDEALER: N\nVULN: NONE\n"
                                                      "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 \n"
                                                      "       E: S:J98 H:AK2 D:AKQ C:9876 \n"
                                                      "       S: S:T76 H:876 D:JT9 C:AKQ2 \n"
                                                      "       W: S:543 H:Q543 D:5432 C:JT \n");
    std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::owner_read);
    editor.FormClose(true);
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_EQ(file.DealNumber, 5) << "the table's next board is the one after the last";
    std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::owner_all);
}

TEST_F(CustomEditor, ClosingByCancelKeepsTheBoardsAndGivesTheTableItsBoardBack) {
    const Holding northClubs = Suit(North, Clubs).Cards;
    editor.ButClearClick();
    Give(North, "CA");
    ASSERT_TRUE(editor.ButDealClick());
    editor.FormClose(false);
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(Suit(North, Clubs).Cards, northClubs);
    deal::TZKF back(folder, prompts);
    ASSERT_TRUE(back.OpenZKF("Custom Hands"));
    EXPECT_EQ(back.TheLastHand(), 1);
}

TEST_F(CustomEditor, ATypedFileNameStaysInTheProgramFolder) {
    editor.ComboBoxExit("../Escape");
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "Escape.zkf"));
    EXPECT_TRUE(deal::IsPlainFileName(file.FileName));
    EXPECT_TRUE(folder.Exists(file.FileName));
    // The list leaves out the files no deal is stored in.
    test::WriteTestFile(temp / "TF_Club.zkf", Header);
    test::WriteTestFile(temp / "Old Hands.zkf", Header);
    editor.ComboBoxExit("Magazine");
    EXPECT_EQ(file.FileName, "Magazine.zkf");
    const auto& names = editor.FileNames;
    EXPECT_EQ(names.size(), 3u) << "the escape's, Custom Hands and Magazine";
    for (const char* left : {"TF_Club", "Old Hands", "New Hands"})
        EXPECT_EQ(std::count(names.begin(), names.end(), left), 0) << left;
    ASSERT_GE(editor.FileIndex, 0);
    EXPECT_EQ(names[static_cast<std::size_t>(editor.FileIndex)], "Magazine");
}
