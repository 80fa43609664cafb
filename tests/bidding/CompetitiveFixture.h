#pragma once
// Positions of competitive auctions for tests: calls made as their players
// would make them, what an earlier call showed set where the rater that
// would show it is not the subject, and one candidate rated alone or through
// the whole evaluation.
#include "BidFixture.h"
#include "support/Rated.h"

#include <set>
#include <string>
#include <vector>

namespace bidtest {

using tw::test::Rated;

struct CompetitiveTable : BidTable {
    // A simple overcall of 8-16 and a negative double through three spades.
    CompetitiveTable();

    // Deals and makes the calls (hand-file texts: "1H", "X", "P").
    void Position(const std::array<std::string, 4>& hands, int dealer,
                  const std::vector<std::string>& calls, int vul = 0);

    // What the seat's last call showed, for a call whose own rater is not
    // under test here; the context for the seat to call is set up again.
    void Shows(int seat, int meaning, int firstSuit = NoSuit, int minLength = 0);

    // The candidate through the whole evaluation (dispatch, fixed rules and
    // the veto), as the hint pad rates it.
    Rated Evaluate(int call);

    // The raters whose rules decided any bid the dispatch sent to `route`
    // when the seat to call chooses its call.
    std::set<std::string> RatersReached(const std::string& route);

    // The candidate rated by one rater alone, with the per-candidate values
    // the dispatch gives every rater, before the veto.
    Rated RateWith(int call, void (Bidder::*rater)());
};

inline int Bid(const std::string& text) {
    DoubledState d = 0;
    return ParseBid(text, d);
}

} // namespace bidtest
