#pragma once
// The display half of a seat's hand: its card controls in its hand panel,
// face up or face down in the suit order the player chose, its card on the
// table, and the keyboard selection of the card to play. The cards shown
// come from the seat's THands in the game state.
#include "deal/Codes.h"
#include "gui/MyCard.h"

#include <QFrame>

#include <array>
#include <vector>

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

// The suit shown at each of the four display positions, by trump row and by
// suit order ("Trump-Color", "Trump-Rank").
inline constexpr std::array<std::array<std::array<TSuit, 4>, 2>, 4> SuitDisplayOrder{{
    {{{Clubs, Hearts, Spades, Diamonds}, {Clubs, Spades, Hearts, Diamonds}}},
    {{{Diamonds, Spades, Hearts, Clubs}, {Diamonds, Spades, Hearts, Clubs}}},
    {{{Hearts, Spades, Diamonds, Clubs}, {Hearts, Spades, Diamonds, Clubs}}},
    {{{Spades, Hearts, Clubs, Diamonds}, {Spades, Hearts, Diamonds, Clubs}}},
}};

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
    // The scale the table is drawn at (1 for the smallest table and the
    // custom-hand editor), and the panel's left on the smallest table, from
    // which North's and South's face-down cards are placed.
    void SetScale(double scale, int panelBaseLeft);
    // Moves every card to its place at the current scale.
    void Rescale();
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
    void PlaceFaceUp(const GameState& state, int count, bool customHand, bool setCorners,
                     bool highlight);
    void HideFrom(std::size_t first);

    Seat seat_;
    QFrame* panel_;
    std::vector<TMyCard*> cards_;
    TMyCard* tableCard_;
    double scale_ = 1.0;
    int panelBaseLeft_ = -1;
};

// ShowSelection: shows CurrentCard highlighted in the hand to play, unless
// the play is unseen or that hand is face down.
void ShowSelection(GameState& state, std::array<HandDisplay*, 4> hands);
// CurrentCard := the lowest card of the led suit, or of the default suit when
// leading or void; shown with ShowSelection.
void SelectDefaultCard(GameState& state, std::array<HandDisplay*, 4> hands);

} // namespace tw::gui
