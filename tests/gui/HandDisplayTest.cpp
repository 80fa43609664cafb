// The layout of the hands on the table and the choice of the card to play by
// keys, over real card controls.
#include "gui/HandDisplay.h"
#include "deal/GameState.h"
#include "gui/Screen.h"
#include "table/TableLayout.h"

#include <QFrame>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tw;
using namespace tw::gui;

namespace {

QString Deck() {
    return QStringLiteral(TRICKWORTH_GENERATED_DATA_DIR "/CardDeck.bmp");
}

// Holdings written as "AKQ.JT9.876.5432" (spades, hearts, diamonds, clubs).
void SetHand(GameState& st, Seat seat, const std::string& text) {
    THands& h = st.Hands[seat];
    int suit = Spades;
    for (auto& s : h.Suits)
        s.Cards = 0;
    for (char c : text) {
        if (c == '.') {
            --suit;
            continue;
        }
        if (c == '-') continue; // a void
        const TRank r = RankOfChar(c);
        h.Suits[suit].Cards |= Holding{1} << r;
    }
    for (auto& s : h.Suits)
        s.Length = s.CountCards();
}

class HandDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(images.LoadCardBitmaps(Deck()));
        for (Seat s = 0; s < 4; ++s) {
            const auto& g = table::HandPanelBox[s];
            panels[s] = new QFrame(&window);
            panels[s]->setGeometry(g.Left, g.Top, g.Width, g.Height);
            std::vector<TMyCard*> cards;
            for (int k = 0; k < 13; ++k)
                cards.push_back(new TMyCard(images, panels[s]));
            tableCards[s] = new TMyCard(images, &window);
            hands[s] = std::make_unique<HandDisplay>(s, panels[s], cards, tableCards[s]);
        }
        st.LastStrain = NoTrump;
    }
    std::array<HandDisplay*, 4> All() {
        return {hands[0].get(), hands[1].get(), hands[2].get(), hands[3].get()};
    }
    // The suits at the four positions of a seat, as letters.
    std::string Order(Seat seat) {
        std::string out;
        for (int p = 0; p < 4; ++p)
            out += SuitLetters[hands[seat]->SuitAtPosition(st, p)];
        return out;
    }
    int Visible(Seat seat) {
        int n = 0;
        for (auto* c : hands[seat]->Cards())
            n += c->isHidden() ? 0 : 1;
        return n;
    }

    QWidget window;
    CardImages images;
    GameState st;
    std::array<QFrame*, 4> panels{};
    std::array<TMyCard*, 4> tableCards{};
    std::array<std::unique_ptr<HandDisplay>, 4> hands;
};

} // namespace

TEST_F(HandDisplayTest, SuitOrderByTrumpAndPreference) {
    struct Case {
        Strain trump;
        std::uint8_t order;
        Seat seat;
        const char* suits;
    } cases[] = {
        {Hearts, 0, North, "HSDC"},   {Hearts, 0, West, "CDSH"},  {NoTrump, 1, North, "SHDC"},
        {NoTrump, 0, South, "SHCD"},  {Clubs, 0, East, "CHSD"},   {Clubs, 1, East, "CSHD"},
        {Diamonds, 1, North, "DSHC"}, {Hearts, 2, North, "SHCD"}, // an order of 2 or more always
                                                                  // shows the spades row
    };
    for (const auto& c : cases) {
        st.LastStrain = c.trump;
        st.Options.SuitOrder = c.order;
        EXPECT_EQ(Order(c.seat), c.suits)
            << int(c.trump) << " " << int(c.order) << " " << int(c.seat);
    }
}

TEST_F(HandDisplayTest, NorthStaysCentredAsCardsGo) {
    SetHand(st, North, "AKQ2.KQJ3.Q432.2");
    hands[North]->AssignCards(st);
    EXPECT_EQ(Visible(North), 13);
    hands[North]->ShowFaceUp(st);
    EXPECT_EQ(hands[North]->Card(1)->x(), 0); // 100 - 117 + 17
    EXPECT_EQ(hands[North]->Card(1)->Tag(), MakeCard(Spades, Ace));
    EXPECT_EQ(hands[North]->Card(2)->x(), 18);
    EXPECT_EQ(hands[North]->Card(5)->x(), 4 * 18 + 17); // the first heart, after a suit gap
    // Two cards played: the hand starts 18 pixels further right.
    st.Hands[North].Suits[Spades].Cards &= ~(Holding{1} << Ace);
    st.Hands[North].Suits[Clubs].Cards &= ~(Holding{1} << 2);
    hands[North]->AssignCards(st);
    hands[North]->ShowFaceUp(st);
    EXPECT_EQ(Visible(North), 11);
    EXPECT_EQ(hands[North]->Card(1)->x(), 18);
}

TEST_F(HandDisplayTest, EastRowsLeaveAVoidEmpty) {
    // Spades row order S H C D: East is void in hearts, its second suit.
    SetHand(st, East, "AKQJT98.-.432.32");
    hands[East]->AssignCards(st);
    hands[East]->ShowFaceUp(st);
    const auto* spade = hands[East]->Card(1);
    const auto* club = hands[East]->Card(8);
    const auto* diamond = hands[East]->Card(11);
    EXPECT_EQ(spade->Suit(), Spades);
    EXPECT_EQ(club->Suit(), Clubs);
    EXPECT_EQ(diamond->Suit(), Diamonds);
    EXPECT_EQ(spade->y(), 0);
    EXPECT_EQ(club->y(), 72); // the hearts row stays empty
    EXPECT_EQ(diamond->y(), 108);
    EXPECT_EQ(club->x(), 0);
    // Seven spades: 116 div 7 = 16 pixels a card.
    EXPECT_EQ(hands[East]->Card(2)->x(), 16);
}

TEST_F(HandDisplayTest, EightCardSuitAdvancesSixteenSoThatEachCornerIsRead) {
    SetHand(st, East, "AKQJT987.32.32.2");
    hands[East]->AssignCards(st);
    hands[East]->ShowFaceUp(st);
    EXPECT_EQ(hands[East]->Card(2)->x(), 16);  // 116 div 8 = 14 would hide the ten's corner
    EXPECT_EQ(hands[East]->Card(9)->x(), 0);   // the hearts row
    EXPECT_EQ(hands[East]->Card(10)->x(), 18); // a two-card suit keeps 18
}

TEST_F(HandDisplayTest, FaceDownPlacement) {
    SetHand(st, West, "AKQ2.KQJ3.Q432.2");
    SetHand(st, South, "AKQ2.KQJ3.Q432.2");
    for (Seat s : {West, South}) {
        hands[s]->AssignCards(st);
        hands[s]->Redraw(st, false, false);
    }
    EXPECT_EQ(hands[West]->Card(1)->pos(), QPoint(111, 0));
    EXPECT_EQ(hands[West]->Card(2)->pos(), QPoint(111, 9));
    EXPECT_EQ(hands[South]->Card(1)->pos(), QPoint(224 - 118, 0));
    EXPECT_EQ(hands[South]->Card(2)->pos(), QPoint(224 - 118 + 10, 0));
    EXPECT_FALSE(hands[South]->Card(1)->ShowFront());
    EXPECT_EQ(hands[South]->Card(1)->BackDesign(), st.Options.CardBack);
    // Forced, the same hand shows its faces.
    hands[South]->Redraw(st, true, false);
    EXPECT_TRUE(hands[South]->Card(1)->ShowFront());
}

TEST_F(HandDisplayTest, PlayableCardsAndArrowKeys) {
    SetHand(st, South, "AK.Q.-.5432"); // displayed S H C D: AS KS QH 5C 4C 3C 2C
    st.CurrentSeat = South;
    hands[South]->AssignCards(st);
    // Leading: every card may be played; right from the last wraps to the first.
    st.TrickPosition = 1;
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(hands[South]->CardPlayable(st, i)) << i;
    EXPECT_FALSE(hands[South]->CardPlayable(st, 8)); // hidden
    EXPECT_EQ(hands[South]->NextPlayable(st, 7), 1);
    EXPECT_EQ(hands[South]->PriorPlayable(st, 1), 7);
    EXPECT_EQ(hands[South]->NextSuitCard(st, 1), 3);
    EXPECT_EQ(hands[South]->PriorSuitCard(st, 3), 2);
    // Following to a club: only the clubs.
    st.TrickPosition = 2;
    st.LedSuit = Clubs;
    EXPECT_FALSE(hands[South]->CardPlayable(st, 1));
    EXPECT_TRUE(hands[South]->CardPlayable(st, 4));
    EXPECT_EQ(hands[South]->NextPlayable(st, 7), 4);
    // Void in the led suit: every card.
    st.LedSuit = Diamonds;
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(hands[South]->CardPlayable(st, i)) << i;
}

TEST_F(HandDisplayTest, MoveSelectionBeepsWithoutASelectedCard) {
    SetHand(st, South, "AK.Q.-.5432");
    st.CurrentSeat = South;
    st.TrickPosition = 1;
    hands[South]->AssignCards(st);
    std::vector<Beep> heard;
    SetBeepListener([&](Beep b) { heard.push_back(b); });
    st.CurrentCard = MakeCard(Diamonds, Ace); // not in the hand
    EXPECT_FALSE(hands[South]->MoveSelection(st, SelectionKey::Right));
    EXPECT_EQ(heard, std::vector<Beep>{Beep::Exclamation});
    st.CurrentCard = MakeCard(Clubs, 2);
    EXPECT_TRUE(hands[South]->MoveSelection(st, SelectionKey::Right));
    EXPECT_EQ(st.CurrentCard, MakeCard(Spades, Ace));
    EXPECT_TRUE(hands[South]->MoveSelection(st, SelectionKey::Up));
    EXPECT_EQ(st.CurrentCard, MakeCard(Clubs, 2)); // the prior suit's first playable card
    SetBeepListener({});
}

TEST_F(HandDisplayTest, DefaultCardAndItsHighlight) {
    SetHand(st, South, "AK.Q.-.5432");
    st.CurrentSeat = South;
    st.Hands[South].FaceUp = true;
    hands[South]->AssignCards(st);
    // Leading the first trick: the lowest suit held, clubs first.
    st.TrickPosition = 1;
    st.CardsPlayed = 0;
    SelectDefaultCard(st, All());
    EXPECT_EQ(st.CurrentCard, MakeCard(Clubs, 2));
    EXPECT_TRUE(hands[South]->Card(7)->Hilite());
    EXPECT_FALSE(hands[South]->Card(6)->Hilite());
    // Later, the suit of the last trick's winner when held.
    st.CardsPlayed = 4;
    st.TrickWinnerSuit = Spades;
    SelectDefaultCard(st, All());
    EXPECT_EQ(st.CurrentCard, MakeCard(Spades, King));
    // Following suit: the lowest of the led suit.
    st.TrickPosition = 3;
    st.LedSuit = Hearts;
    SelectDefaultCard(st, All());
    EXPECT_EQ(st.CurrentCard, MakeCard(Hearts, Queen));
}

TEST_F(HandDisplayTest, CardGoesToTheTable) {
    SetHand(st, North, "AK.Q.-.5432");
    hands[North]->AssignCards(st);
    st.Options.ScreenColours[1] = 0x808000;
    hands[North]->PlayToTable(st, MakeCard(Hearts, Queen));
    EXPECT_EQ(Visible(North), 6);
    EXPECT_FALSE(tableCards[North]->isHidden());
    EXPECT_EQ(tableCards[North]->Suit(), Hearts);
    EXPECT_EQ(tableCards[North]->Rank(), Queen);
    EXPECT_TRUE(tableCards[North]->ShowFront());
    EXPECT_EQ(tableCards[North]->CornerColor(), 0x808000u);
}
