/*
 * Draws one seat's cards on a row of reusable controls and works out which card the arrow keys
 * select. AssignCards or LayOutCards first gives the controls their suit, rank and tag and hides
 * the spare ones; the drawing methods then place whatever is not hidden, so they depend on that
 * pass. The tag links a control to its card code, and both PlayToTable and the key selection look
 * cards up by it. The two free functions at the end set the selection in the game state, which the
 * face-up drawing turns into a highlight.
 */
#include "gui/HandDisplay.h"

#include "deal/GameState.h"
#include "gui/Screen.h"
#include "table/CardSelection.h"
#include "table/TableLayout.h"

namespace tw::gui {

namespace {
constexpr std::size_t TableCards = 13;

TColor Screen0(const GameState& st) {
    return st.Options.ScreenColours[0] & 0xFFFFFF;
}
} // namespace

HandDisplay::HandDisplay(Seat seat, QFrame* panel, std::vector<TMyCard*> cards, TMyCard* tableCard)
    : seat_(seat), panel_(panel), cards_(std::move(cards)), tableCard_(tableCard) {}

// The low bit of SuitOrder picks one of the two orders in a row. Below 2 the row follows
// LastStrain if that is a suit; otherwise row 3 is used. With SuitOrder 0 and LastStrain 1,
// position 0 is Diamonds, but for West it is read from the other end and gives Clubs.
TSuit HandDisplay::SuitAtPosition(const GameState& state, int p) const {
    const int order = state.Options.SuitOrder & 1;
    int row = 3;
    if (state.Options.SuitOrder < 2 && state.LastStrain < 4) row = state.LastStrain;
    const int pos = seat_ == West ? 3 - p : p;
    return SuitDisplayOrder.at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(order))
        .at(static_cast<std::size_t>(pos));
}

void HandDisplay::HideFrom(std::size_t first) {
    for (std::size_t k = first; k < cards_.size(); ++k)
        cards_[k]->hide();
}

// Controls are handed out afresh from the first one, so a card may sit on a different control
// after each call; do not keep control numbers across it.
void HandDisplay::AssignCards(GameState& state) {
    THands& hand = state.Hands[seat_];
    hand.SelectionShown = false;
    std::size_t next = 0;
    for (int p = 0; p < 4; ++p) {
        const TSuit suit = SuitAtPosition(state, p);
        TSuitData& data = hand.Suits[suit];
        int length = 0;
        for (int rank = Ace; rank >= 2; --rank) {
            // A card for which no control is left is not counted, so Length is the number of cards
            // actually given a control.
            if (!data.HasRank(rank) || next >= TableCards || next >= cards_.size()) continue;
            TMyCard* card = cards_[next++];
            card->SetSuit(suit);
            card->SetRank(rank);
            card->SetTag(MakeCard(suit, rank));
            card->SetHilite(false);
            card->show();
            ++length;
        }
        data.Length = length;
    }
    HideFrom(next);
}

void HandDisplay::LayOutCards(GameState& state) {
    THands& hand = state.Hands[seat_];
    std::size_t next = 0;
    auto place = [&](TSuit suit, int rank, int tag) {
        // Cards beyond the last control are dropped silently.
        if (next >= cards_.size()) return;
        TMyCard* card = cards_[next++];
        card->SetSuit(suit);
        card->SetRank(rank);
        card->SetTag(tag);
        card->SetHilite(false);
        card->show();
    };
    for (int p = 0; p < 4; ++p) {
        const TSuit suit = SuitAtPosition(state, p);
        TSuitData& data = hand.Suits[suit];
        // A small-card count of -1 marks a known void, which takes one control with rank 0 as its
        // picture.
        if (data.SmallCards == -1) {
            place(suit, 0, suit);
            data.Length = 0;
            continue;
        }
        int length = 0;
        for (int rank = Ace; rank >= 2; --rank)
            if (data.HasRank(rank)) {
                place(suit, rank, MakeCard(suit, rank));
                ++length;
            }
        // Length counts only the named cards. With the ace given and two small cards, three
        // controls are used but Length is 1.
        data.Length = length;
        for (int k = 0; k < data.SmallCards; ++k)
            place(suit, 1, suit | 1);
    }
    for (std::size_t k = next; k < cards_.size(); ++k) {
        cards_[k]->hide();
        // Clearing the tag keeps ControlOf from finding a spare control by the card it carried
        // earlier.
        cards_[k]->SetTag(-1);
    }
}

void HandDisplay::SetScale(double scale, int panelBaseLeft) {
    scale_ = scale;
    panelBaseLeft_ = panelBaseLeft;
    Rescale();
}

void HandDisplay::Rescale() {
    // Each card starts from its unscaled place rather than its current position, so repeated
    // rescaling does not add up rounding errors.
    for (TMyCard* card : cards_)
        card->MoveTo(card->BasePlace(), scale_);
}

// Collects the controls that are not hidden, asks FaceUpPlaces for their positions and applies
// them in the same order, so shown, suits and places must stay in step.
void HandDisplay::PlaceFaceUp(const GameState& state, int count, bool customHand, bool setCorners,
                              bool highlight) {
    const THands& hand = state.Hands[seat_];
    const int n = std::min<int>(count, static_cast<int>(cards_.size()));
    std::vector<TMyCard*> shown;
    std::vector<int> suits;
    for (int k = 0; k < n; ++k) {
        TMyCard* card = cards_[static_cast<std::size_t>(k)];
        if (card->isHidden()) continue;
        shown.push_back(card);
        suits.push_back(card->Suit());
    }
    std::array<int, 4> positionSuit{}, lengths{};
    for (int p = 0; p < 4; ++p) {
        positionSuit[static_cast<std::size_t>(p)] = SuitAtPosition(state, p);
        // Unlike positionSuit, which is indexed by display position, this array is indexed by
        // suit.
        lengths[static_cast<std::size_t>(p)] = hand.Suits[p].Length;
    }
    const auto places =
        table::FaceUpPlaces(seat_, suits, positionSuit, lengths, hand.TotalCards(), customHand);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        TMyCard* card = shown[k];
        card->MoveTo(QPoint(places[k].X, places[k].Y), scale_);
        // Raising the cards in control order makes each later card overlap the one before it.
        card->raise();
        if (setCorners) card->SetCornerColor(Screen0(state));
        // Set on every card, not just the selected one, so that the old highlight goes when the
        // selection moves.
        card->SetHilite(highlight && hand.SelectionShown && card->Tag() == state.CurrentCard);
        card->SetShowFront(true);
        card->SetUpPic();
    }
}

void HandDisplay::ShowFaceUp(const GameState& state) {
    PlaceFaceUp(state, static_cast<int>(TableCards), false, true, true);
}

void HandDisplay::ShowFaceDown(const GameState& state) {
    const int n = static_cast<int>(std::min(cards_.size(), TableCards));
    // The panel's base left is -1 until SetScale has been called, and the panel's actual position
    // serves until then.
    const auto places =
        table::FaceDownPlaces(seat_, n, panelBaseLeft_ >= 0 ? panelBaseLeft_ : panel_->x());
    std::size_t next = 0;
    for (int k = 0; k < n; ++k) {
        TMyCard* card = cards_[static_cast<std::size_t>(k)];
        if (card->isHidden()) continue;
        // Places are used up only by visible cards, so the backs close up without gaps. With 13
        // controls of which 3 are hidden, the first 10 places are taken.
        const table::LayoutPoint at = places[next++];
        card->MoveTo(QPoint(at.X, at.Y), scale_);
        card->raise();
        card->SetCornerColor(Screen0(state));
        card->SetBackDesign(state.Options.CardBack);
        card->SetBackColor(state.Options.CardBackColour);
        card->SetShowFront(false);
        card->SetUpPic();
    }
}

void HandDisplay::Redraw(const GameState& state, bool force, bool refresh) {
    if (force || state.Hands[seat_].FaceUp || state.ShowAllHands)
        ShowFaceUp(state);
    else
        ShowFaceDown(state);
    panel_->show();
    if (refresh) panel_->repaint();
}

void HandDisplay::ShowCustomHand(GameState& state) {
    LayOutCards(state);
    // Uses all the controls, not just 13, since an edited hand may need extra ones for void
    // pictures and small cards.
    PlaceFaceUp(state, static_cast<int>(cards_.size()), true, false, false);
    panel_->repaint();
}

void HandDisplay::PlayToTable(const GameState& state, CardCode code) {
    const int i = ControlOf(code);
    if (i == 0) return;
    TMyCard* played = Card(i);
    // Hidden before the redraw so that the remaining cards are laid out without it. The hidden
    // control keeps its suit and rank, which are copied to the table card below.
    played->hide();
    Redraw(state, false, true);
    if (tableCard_ == nullptr) return;
    tableCard_->SetSuit(played->Suit());
    tableCard_->SetRank(played->Rank());
    tableCard_->SetShowFront(true);
    tableCard_->SetHilite(false);
    tableCard_->SetCornerColor(state.Options.ScreenColours[1] & 0xFFFFFF);
    tableCard_->setEnabled(true);
    tableCard_->SetUpPic();
    tableCard_->show();
    tableCard_->repaint();
}

int HandDisplay::ControlOf(CardCode code) const {
    const int n = std::min(cards_.size(), TableCards);
    // Visibility is not tested, so a hidden control is still found as long as it carries the tag.
    // The result counts from 1 to suit Card().
    for (int k = 0; k < n; ++k)
        if (cards_[static_cast<std::size_t>(k)]->Tag() == code) return k + 1;
    return 0;
}

bool HandDisplay::CardPlayable(const GameState& state, int i) const {
    // The range test comes first because Card() throws for a number outside the controls.
    if (i < 1 || i > static_cast<int>(std::min(cards_.size(), TableCards))) return false;
    const TMyCard* card = Card(i);
    if (card->isHidden()) return false;
    // Any card may be led, and any card may be played by a hand with none of the led suit;
    // otherwise the card must follow suit.
    return state.TrickPosition == 1 || state.Hands[seat_].Suits[state.LedSuit].Cards == 0 ||
           card->Suit() == state.LedSuit;
}

int HandDisplay::Step(const GameState& state, int i, int direction, bool otherSuit) const {
    const int n = static_cast<int>(std::min(cards_.size(), TableCards));
    const int suit = i >= 1 && i <= n ? Card(i)->Suit() : -1;
    int j = i;
    for (int k = 1; k < n; ++k) {
        // Steps around a ring numbered from 1. With 13 controls, going right from 13 gives 26 % 13
        // + 1 = 1, and going left from 1 gives 12 % 13 + 1 = 13. The loop tries every other
        // control once, and the start is returned if none fits.
        j = (j - 1 + direction + n) % n + 1;
        if (CardPlayable(state, j) && (!otherSuit || Card(j)->Suit() != suit)) return j;
    }
    return i;
}

int HandDisplay::NextPlayable(const GameState& state, int i) const {
    return Step(state, i, 1, false);
}
int HandDisplay::PriorPlayable(const GameState& state, int i) const {
    return Step(state, i, -1, false);
}
int HandDisplay::NextSuitCard(const GameState& state, int i) const {
    return Step(state, i, 1, true);
}
int HandDisplay::PriorSuitCard(const GameState& state, int i) const {
    return Step(state, i, -1, true);
}

// When the hand must follow suit, Up and Down find no other playable suit and return the same
// card.
CardCode HandDisplay::SelectionAfter(const GameState& state, SelectionKey key) const {
    const int i = ControlOf(state.CurrentCard);
    if (i == 0) return 0;
    int j = i;
    switch (key) {
    case SelectionKey::Left: j = PriorPlayable(state, i); break;
    case SelectionKey::Up: j = PriorSuitCard(state, i); break;
    case SelectionKey::Right: j = NextPlayable(state, i); break;
    case SelectionKey::Down: j = NextSuitCard(state, i); break;
    }
    return static_cast<CardCode>(Card(j)->Tag());
}

bool HandDisplay::MoveSelection(GameState& state, SelectionKey key) {
    const CardCode card = SelectionAfter(state, key);
    if (card == 0) {
        BeepWarning();
        return false;
    }
    state.CurrentCard = card;
    return true;
}

void ShowSelection(GameState& state, std::array<HandDisplay*, 4> hands) {
    if (state.PlayOutMode == 2) return;
    THands& my = state.Hands[state.CurrentSeat];
    if (!(state.ShowAllHands || my.FaceUp)) return;
    // Must be set before the redraw, which highlights CurrentCard only while this flag is on.
    // AssignCards clears it again.
    my.SelectionShown = true;
    if (HandDisplay* h = hands[state.CurrentSeat]) h->Redraw(state, false, true);
}

void SelectDefaultCard(GameState& state, std::array<HandDisplay*, 4> hands) {
    const CardCode card = table::DefaultCard(state);
    if (card == 0) return;
    state.CurrentCard = card;
    ShowSelection(state, hands);
}

} // namespace tw::gui
