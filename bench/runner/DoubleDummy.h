#pragma once
// The double-dummy solver of the dds library, asked before every card of a
// play-out: how many tricks the side to play takes with each card it may play
// against perfect play with all hands seen. The runner compares the card the
// engine chose with the best.
#include "deal/Codes.h"
#include "play/CardPlayer.h"

#include <array>

namespace tw {
class DealState;
} // namespace tw

namespace tw::bench {

class DoubleDummy {
public:
    // One deal's count: tricks lost against double-dummy play by each side,
    // and the decisions (two or more cards to choose from) that were best.
    struct Deal {
        int lostDeclarer = 0;
        int lostDefenders = 0;
        int decisions = 0;
        int best = 0;
    };
    struct Totals {
        long lostDeclarer = 0, lostDefenders = 0, decisions = 0, best = 0;
        void Add(const Deal& d) {
            lostDeclarer += d.lostDeclarer;
            lostDefenders += d.lostDefenders;
            decisions += d.decisions;
            best += d.best;
        }
        void Print(int deals) const;
    };

    DoubleDummy();
    // Tricks the declarer takes in the auction's final contract, its strain
    // trumps, with the opening lead from the seat after him and every card
    // still in the hands (as they stand when the auction is over).
    int ContractTricks(const DealState& g);
    // The deal as dealt, every declarer in every strain: the tricks each
    // takes double dummy (by our strain, then seat) and the par score for
    // North-South with `dealer` bidding first, `vulnerability` coded 0 none,
    // 1 North-South, 2 East-West, 3 both.
    struct Par {
        std::array<std::array<int, 4>, 5> tricks{};
        int score = 0;
    };
    Par DealPar(const DealState& g, int dealer, int vulnerability);
    // Solves the position before the card of the seat to play (nothing when
    // no card is left in any hand).
    void Before(const DealState& g, const play::CardPlayer& p);
    // Counts the chosen card against the solution.
    void After(const DealState& g, const play::CardPlayer& p, CardCode chosen, Deal& deal);

private:
    // Tricks for the side to play with each card, by our suit and rank; -1
    // for a card that may not be played.
    std::array<std::array<int, 15>, 4> score_{};
    int bestScore_ = 0;
    int choices_ = 0;
    bool solved_ = false; // the last Before had a position to solve
};

} // namespace tw::bench
