#pragma once
// The computer's card player: for the seat to play it gathers up to four
// candidate cards from the play rules, and when there are two or more it
// tries each by playing the deal out to the end on the four real hands, every
// later decision of every seat made by the same rules, and keeps the one that
// loses the fewest tricks. Node and time budgets scaled by the thinking level
// keep the search bounded. No random numbers: the same deal, auction, cards
// and level give the same cards.
#include "play/PlayRules.h"

#include <array>

namespace tw::play {

class CardPlayer : public PlayRules {
public:
    using Candidates = std::array<CardCode, 4>;

    CardPlayer(DealState& state, const Clock& clock) : PlayRules(state, clock) {}

    // The card for CurrentSeat (the table's entry for every computer card, the
    // hint and the claim). out is -1 when no search was made, else the tricks
    // the declaring side takes from here on with the chosen card.
    CardCode ChooseCard(int& out);
    CardCode ChooseCard() {
        int out = 0;
        return ChooseCard(out);
    }
    // The only legal card when there is exactly one (a single card of the led
    // suit, or the last trick), else 0.
    CardCode ForcedCard();
    // Runs the rules and copies the checked candidates.
    void GetCandidates(Candidates& out);
    // The best candidate by playing the deal out.
    CardCode PlayOutSearch(const Candidates& candidates, int& out);

    // The rule book's entry: fills PlayCandidates for CurrentSeat.
    void BuildCandidates();
    // Candidates when the seat holds cards of the led suit.
    void FollowSuit();

    // Candidates the rules offered that were not held or not legal, dropped
    // before they could be chosen (zero in sound play; kept for the sweeps).
    int RejectedCandidates = 0;

    void ResetForNewDeal() override;

    // Drops candidates that are not held or not legal, keeping the order;
    // with none left the rules have failed and a LogicError stops the
    // decision.
    void CheckCandidates();
};

} // namespace tw::play
