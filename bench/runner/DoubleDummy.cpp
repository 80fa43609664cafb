/*
 * Measures card play against a double-dummy solver, and gets a contract's trick count and a deal's
 * par from it too. Before solves the position and leaves a score per playable card in member
 * state; After looks up the chosen card there and adds the tricks it gave away to the caller's
 * tallies. Before must therefore run on the same position ahead of After. Suits are renumbered on
 * the way into and out of the solver.
 */
#include "DoubleDummy.h"

#include <dds/dll.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace tw::bench {
namespace {

// The solver numbers suits spades 0 to clubs 3, notrump 4.
int SolverSuit(int suit) {
    // Only for suits 0 to 3: notrump would give -1, so callers map strains above 3 to 4
    // themselves.
    return 3 - suit;
}
int OurSuit(int solverSuit) {
    return 3 - solverSuit;
}

// The solver's best tricks for the side to play: `solutions` 1 for the best
// card's count, 3 for every card's.
void Solve(const struct deal& dl, int solutions, struct futureTricks& fut) {
    // Target -1 asks for the most tricks the side to play can take; mode 1 has a score computed
    // even when only one card can be played.
    int rc = SolveBoard(dl, -1, solutions, 1, &fut, 0);
    if (rc != RETURN_NO_FAULT) {
        char text[80];
        ErrorMessage(rc, text);
        throw std::runtime_error(std::string("double-dummy solver: ") + text);
    }
}

} // namespace

DoubleDummy::DoubleDummy() {
    SetMaxThreads(0);
}

void DoubleDummy::Before(const DealState& g, const play::CardPlayer&) {
    // A position with no card left in any hand is no position to solve: the
    // solver refuses it (and writes its error dump into the working folder).
    solved_ = false;
    // Joins all sixteen holdings, so zero means every hand is empty; solved_ then stays false and
    // After counts nothing.
    Holding left = 0;
    for (const auto& hand : g.Hands)
        for (const auto& suit : hand.Suits)
            left |= suit.Cards;
    if (left == 0) return;
    struct deal dl {};
    dl.trump = g.LastStrain > 3 ? 4 : SolverSuit(g.LastStrain);
    // The solver wants the trick's leader here and works out whose turn it is from the cards
    // already on the table.
    dl.first = g.LeaderSeat;
    const int inTrick = g.CardsPlayed & 3;
    for (int i = 0; i < 3; ++i) {
        dl.currentTrickSuit[i] = 0;
        dl.currentTrickRank[i] = 0;
    }
    for (int i = 0; i < inTrick; ++i) {
        // With 22 cards played, inTrick is 2 and this reads Plays[20] and Plays[21], in the order
        // played.
        CardCode c = g.Plays[g.CardsPlayed - inTrick + i].Card;
        dl.currentTrickSuit[i] = SolverSuit(CardSuit(c));
        dl.currentTrickRank[i] = CardRank(c);
    }
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t)
            dl.remainCards[s][SolverSuit(t)] = g.Hands[s].Suits[t].Cards;
    struct futureTricks fut {};
    Solve(dl, 3, fut);
    solved_ = true;
    // -1 marks a card the solver did not list, which After rejects.
    for (auto& suit : score_)
        suit.fill(-1);
    bestScore_ = -1;
    choices_ = 0;
    for (int i = 0; i < fut.cards; ++i) {
        int suit = OurSuit(fut.suit[i]);
        score_[suit][fut.rank[i]] = fut.score[i];
        ++choices_;
        // The solver lists one card for a run of equals and sets a bit per lower equal: an ace
        // with bits 13 and 12 set gives king and queen its score too, making three choices.
        for (int r = 2; r <= 14; ++r)
            if (fut.equals[i] & (1 << r)) {
                score_[suit][r] = fut.score[i];
                ++choices_;
            }
        bestScore_ = std::max(bestScore_, fut.score[i]);
    }
}

// Needs all four hands full, since the result is taken from 13: a defenders' best of 4 gives 9.
int DoubleDummy::ContractTricks(const DealState& g) {
    struct deal dl {};
    dl.trump = g.LastStrain > 3 ? 4 : SolverSuit(g.LastStrain);
    dl.first = (g.DeclarerSeat + 1) & 3;
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t)
            dl.remainCards[s][SolverSuit(t)] = g.Hands[s].Suits[t].Cards;
    struct futureTricks fut {};
    Solve(dl, 1, fut);
    // The score is the defenders' best, the opening leader's side to play.
    return 13 - fut.score[0];
}

DoubleDummy::Par DoubleDummy::DealPar(const DealState& g, int dealer, int vulnerability) {
    struct ddTableDeal table {};
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 4; ++t)
            table.cards[s][SolverSuit(t)] = g.Hands[s].Suits[t].Cards;
    struct ddTableResults result {};
    int rc = CalcDDtable(table, &result);
    // The solver codes vulnerability 0 none, 1 both, 2 North-South, 3 East-West.
    static constexpr std::array<int, 4> solverVul{0, 2, 3, 1};
    struct parResultsMaster par {};
    if (rc == RETURN_NO_FAULT)
        rc = DealerParBin(&result, &par, dealer & 3, solverVul[vulnerability & 3]);
    if (rc != RETURN_NO_FAULT) {
        char text[80];
        ErrorMessage(rc, text);
        throw std::runtime_error(std::string("double-dummy solver: ") + text);
    }
    Par out;
    for (int strain = 0; strain < 5; ++strain)
        for (int s = 0; s < 4; ++s)
            out.tricks[strain][s] = result.resTable[strain > 3 ? 4 : SolverSuit(strain)][s];
    out.score = par.score;
    return out;
}

void DoubleDummy::After(const DealState& g, const play::CardPlayer& p, CardCode chosen,
                        Deal& deal) {
    if (!solved_) return;
    int s = score_[CardSuit(chosen)][CardRank(chosen)];
    if (s < 0)
        throw std::runtime_error("the solver does not list the chosen card " + CardText(chosen));
    // A best of 9 against 7 for the chosen card loses 2 tricks.
    int lost = bestScore_ - s;
    if (p.IsDefenderSeat(g.CurrentSeat))
        deal.lostDefenders += lost;
    else
        deal.lostDeclarer += lost;
    // A forced card is no decision, so it does not raise the best-card percentage.
    if (choices_ > 1) {
        ++deal.decisions;
        if (lost == 0) ++deal.best;
    }
}

void DoubleDummy::Totals::Print(int deals) const {
    // Zero deals divide by 1, and zero decisions print 0.0%.
    double n = deals > 0 ? deals : 1;
    std::printf("  double-dummy: tricks lost per deal: declarer's side %.2f, defenders %.2f;"
                " best card in %.1f%% of %ld decisions\n",
                static_cast<double>(lostDeclarer) / n, static_cast<double>(lostDefenders) / n,
                decisions ? 100.0 * static_cast<double>(best) / static_cast<double>(decisions)
                          : 0.0,
                decisions);
}

} // namespace tw::bench
