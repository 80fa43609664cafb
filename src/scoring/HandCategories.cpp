/*
 * Sorts a played hand into one statistics row and one side column from the meanings the four
 * seats' calls showed, the declarer and the contract. The tests run in a fixed order and the first
 * that holds decides, so a preempt outranks a notrump opening, and both outrank slam, game and
 * partial. The GameState form gathers these inputs, calls the other form and stores both results
 * in the state.
 */
#include "scoring/HandCategories.h"

#include "deal/GameState.h"

namespace tw::scoring {

bool MadePreempt(const TMeaningSet& meanings) {
    for (int m : {48, 81, 141, 160})
        if (meanings.Contains(m)) return true;
    return false;
}

bool OpenedOneNotrump(const TMeaningSet& meanings) {
    return meanings.Contains(41);
}

bool MadeContestingCall(const TMeaningSet& meanings) {
    for (int m = 0; m < MeaningCount; ++m)
        if (m != 27 && m != 29 && m != 34 && meanings.Contains(m)) return true;
    return false;
}

bool DefendersContested(const std::array<TMeaningSet, 4>& meanings, int declarer) {
    const int first = (declarer & 1) ? North : East; // the defenders are the other pair
    return MadeContestingCall(meanings[first]) || MadeContestingCall(meanings[first + 2]);
}

HandKind ClassifyHand(int declarer, int contract, const std::array<TMeaningSet, 4>& meanings) {
    HandKind kind;
    kind.Side = (declarer & 1) ? 1 : 0;
    auto pair = [&](bool (*test)(const TMeaningSet&), int firstSeat) {
        return test(meanings[firstSeat]) || test(meanings[firstSeat + 2]);
    };
    if (pair(MadePreempt, North)) {
        kind.Category = 0;
    } else if (pair(MadePreempt, East)) {
        kind.Category = 1;
    } else if (pair(OpenedOneNotrump, North)) {
        kind.Category = 2;
    } else if (pair(OpenedOneNotrump, East)) {
        kind.Category = 3;
    } else if (contract >= 28) {
        kind.Category = 8;
    } else {
        // One threshold is not enough: contract 17 counts as a game although 18 and 19 are
        // partials.
        const bool game = contract >= 20 || contract == 17;
        kind.Category = game ? 6 : 4;
        // The contested row directly follows its uncontested one, so 4 becomes 5 and 6 becomes 7.
        if (DefendersContested(meanings, declarer)) ++kind.Category;
    }
    return kind;
}

void ClassifyHand(GameState& state) {
    std::array<TMeaningSet, 4> meanings;
    for (int seat = 0; seat < 4; ++seat)
        meanings[seat] = state.Hands[seat].MeaningsShown;
    const HandKind kind = ClassifyHand(state.DeclarerSeat, state.LastContract, meanings);
    state.StatSide = kind.Side;
    state.HandCategory = kind.Category;
}

} // namespace tw::scoring
