// Opener's second call after partner's Swiss raise, splinter raise and
// Bergen splinter.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

// A bid of the agreed strain is rated as a trump raise, 4NT as an ace ask and any other candidate
// as a slam try. AgreedStrain has to be in ShownBlock before the call, since the first test reads
// it.
void Bidder::OpenerAfterSwiss() {
    At("OpenerAfterSwiss", 1);
    if (deal.CandidateStrain == ShownBlock.AgreedStrain)
        TrumpRaise();
    else if (deal.CandidateCall == FourNotrump)
        ScoreAceAsk();
    else
        SlamTry();
}

void Bidder::OpenerAfterSplinter() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    At("OpenerAfterSplinter", 1);
    if (OwnLastStrain != NoTrump) {
        FindBid();
        return;
    }
    if (call == ThreeNotrump) {
        // To play: the values partner's shortness makes useless.
        At("OpenerAfterSplinter", 2);
        Meaning(89);
        S.MaxPoints = SlamNeed - 1;
        const int shortSuit = PartnerLastStrain;
        // IsSuit is tested first because shortSuit indexes the four suits. Both strength tests
        // must hold: 4 points with an honour count of 1 do not count as wasted.
        const bool wasted =
            IsSuit(shortSuit) && me.Suits[shortSuit].HonourCount() >= 2 && HcpIn(shortSuit) >= 4;
        Score(wasted ? 100 : -100);
    } else if (call == FourNotrump) {
        At("OpenerAfterSplinter", 3);
        Meaning(5);
        // Opposite a partner minimum of 12 the call needs 22 points.
        S.MinPoints = 34 - PartnerMin;
        Score(0);
    } else if (IsSuit(deal.CandidateStrain)) {
        At("OpenerAfterSplinter", 4);
        Meaning(108);
        SetMinLen(deal.CandidateStrain, 4);
        Score(JumpLevel == 0 ? 50 : -100);
    }
}

void Bidder::OpenerAfterBergenSplinter() {
    THands& me = Me();
    if (deal.CandidateCall == PartnerLastCall + 1) {
        // The relay asking for partner's short suit.
        At("OpenerAfterBergenSplinter", 1);
        Meaning(99);
        Alert(122);
        // One suit of four or more cards with under 2 points is enough to make the relay
        // attractive; without one it scores -100.
        bool weakSuit = false;
        for (int s = 0; s < 4; ++s)
            if (me.Suits[s].Length >= 4 && me.Suits[s].HCP() < 2) weakSuit = true;
        Score(weakSuit ? 100 : -100);
        return;
    }
    At("OpenerAfterBergenSplinter", 2);
    FindBid();
}

} // namespace tw::bidding
