#pragma once
// The display half of a seat's hand: its card controls in its hand panel,
// face up or face down in the suit order the player chose, its card on the
// table, and the keyboard selection of the card to play. The cards shown
// come from the seat's THands in the game state.
#include "deal/GameState.h"
#include "gui/MyCard.h"

#include <QFrame>
#include <QPoint>

#include <array>
#include <vector>

namespace tw::gui {

// The suit shown at each of the four display positions, by trump row and by
// suit order ("Trump-Color", "Trump-Rank").
inline constexpr std::array<std::array<std::array<TSuit, 4>, 2>, 4> SuitDisplayOrder{{
    {{{Clubs, Hearts, Spades, Diamonds}, {Clubs, Spades, Hearts, Diamonds}}},
    {{{Diamonds, Spades, Hearts, Clubs}, {Diamonds, Spades, Hearts, Clubs}}},
    {{{Hearts, Spades, Diamonds, Clubs}, {Hearts, Spades, Diamonds, Clubs}}},
    {{{Spades, Hearts, Clubs, Diamonds}, {Spades, Hearts, Diamonds, Clubs}}},
}};

// Where each seat's card lies in the table panel.
inline constexpr std::array<QPoint, 4> TableCardPlace{QPoint(84, 5), QPoint(160, 50),
                                                      QPoint(84, 103), QPoint(8, 50)};

// The hand panels of the table window, by seat: left, top, width, height.
inline constexpr std::array<std::array<int, 4>, 4> HandPanelGeometry{
    {{118, 3, 339, 101}, {448, 104, 189, 205}, {118, 313, 339, 99}, {11, 104, 189, 205}}};

enum class SelectionKey { Left, Up, Right, Down };

class HandDisplay {
public:
    // `cards` are the seat's controls: 13 at the table, 16 in the custom-hand
    // editor; `tableCard` may be null where the hand has no place on a table.
    HandDisplay(Seat seat, QFrame* panel, std::vector<TMyCard*> cards, TMyCard* tableCard);

    Seat SeatOf() const { return seat_; }
    QFrame* Panel() const { return panel_; }
    TMyCard* TableCard() const { return tableCard_; }
    const std::vector<TMyCard*>& Cards() const { return cards_; }
    // Control i, from 1.
    TMyCard* Card(int i) const { return cards_.at(static_cast<std::size_t>(i - 1)); }

    // The suit at display position p (0..3); West reads its row from the right.
    TSuit SuitAtPosition(const GameState& state, int p) const;
    // Gives each card of the hand the next control in display order, highest
    // card first within a suit; hides the rest; clears the shown selection.
    void AssignCards(GameState& state);
    // The same for a partly given hand of the custom-hand editor: void
    // pictures, given cards, then one "x" per unspecified small card.
    void LayOutCards(GameState& state);
    // Where the first card goes.
    QPoint LayoutOrigin(const GameState& state) const;
    void ShowFaceUp(const GameState& state);
    void ShowFaceDown(const GameState& state);
    // Face up when forced, when the hand is face up or when all hands are
    // shown, else face down; shows the panel and repaints it at once when
    // `refresh`.
    void Redraw(const GameState& state, bool force, bool refresh);
    // The custom-hand editor's layout, face up.
    void ShowCustomHand(GameState& state);
    // Takes the card off the hand and shows it on the seat's table card.
    void PlayToTable(const GameState& state, CardCode code);

    // --- the card to play by keys (CurrentCard) ---
    // Control i (from 1) may be played now.
    bool CardPlayable(const GameState& state, int i) const;
    int NextPlayable(const GameState& state, int i) const;
    int PriorPlayable(const GameState& state, int i) const;
    int NextSuitCard(const GameState& state, int i) const;
    int PriorSuitCard(const GameState& state, int i) const;
    // Moves CurrentCard by an arrow key (the caller then shows the
    // selection); false, after the exclamation beep, when the hand shows no
    // control of CurrentCard.
    bool MoveSelection(GameState& state, SelectionKey key);
    // The card MoveSelection moves to; 0 when the hand shows no CurrentCard.
    CardCode SelectionAfter(const GameState& state, SelectionKey key) const;
    // The control carrying the card among the first 13; 0 when none.
    int ControlOf(CardCode code) const;

private:
    int Step(const GameState& state, int i, int direction, bool otherSuit) const;
    void PlaceFaceUp(const GameState& state, int count, int nsExtra, bool eastWestRowLeft3,
                     bool setCorners, bool highlight);
    void HideFrom(std::size_t first);

    Seat seat_;
    QFrame* panel_;
    std::vector<TMyCard*> cards_;
    TMyCard* tableCard_;
};

// ShowSelection: shows CurrentCard highlighted in the hand to play, unless
// the play is unseen or that hand is face down.
void ShowSelection(GameState& state, std::array<HandDisplay*, 4> hands);
// CurrentCard := the lowest card of the led suit, or of the default suit when
// leading or void; shown with ShowSelection.
void SelectDefaultCard(GameState& state, std::array<HandDisplay*, 4> hands);

} // namespace tw::gui
