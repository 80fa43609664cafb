#pragma once
// A deal state holding a fixed deal and contract, ready for the card player:
// the hands written as "spades.hearts.diamonds.clubs" from North round.
#include "deal/Clock.h"
#include "deal/DealState.h"
#include "play/CardPlayer.h"

namespace tw::bench {

struct BenchDeal {
    DealState g;
    SteadyClock clock;
    play::CardPlayer p{g, clock};

    BenchDeal(const char* const (&hands)[4], TSuit trumps, Seat declarer) {
        for (int s = 0; s < 4; ++s) {
            int suit = 3;
            for (const char* c = hands[s]; *c; ++c) {
                if (*c == '.') {
                    --suit;
                    continue;
                }
                g.Hands[s].Suits[suit].Cards |= Holding{1} << RankOfChar(*c);
            }
            for (auto& t : g.Hands[s].Suits)
                t.DealtCards = t.Cards;
            g.Hands[s].Evaluate();
        }
        g.LastLevel = 4;
        g.LastStrain = trumps;
        g.LastContract = MakeBid(4, trumps);
        g.DeclarerSeat = declarer;
    }
};

} // namespace tw::bench
