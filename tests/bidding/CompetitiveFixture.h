#pragma once
// Positions of competitive auctions for tests: calls made as their players
// would make them, what an earlier call showed set where the rater that
// would show it is not the subject, and one candidate rated alone or through
// the whole evaluation.
#include "BidFixture.h"
#include "support/Rated.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace bidtest {

using tw::test::Rated;

struct CompetitiveTable : BidTable {
    CompetitiveTable() {
        // A simple overcall of 8-16 and a negative double through three spades.
        Set("SOCL", "8");
        Set("SOCH", "16");
        Set("NegX", "->3S");
        Set("ResX", "->3S");
    }

    // Deals and makes the calls (hand-file texts: "1H", "X", "P").
    void Position(const std::array<std::string, 4>& hands, int dealer,
                  const std::vector<std::string>& calls, int vul = 0) {
        Deal(hands, dealer, vul);
        for (const auto& c : calls) {
            DoubledState d = 0;
            int call = c == "P" ? 2 : c == "X" ? 1 : c == "XX" ? 0 : ParseBid(c, d);
            if (!Make(call)) throw std::invalid_argument("illegal call " + c);
        }
    }

    // What the seat's last call showed, for a call whose own rater is not
    // under test here; the context for the seat to call is set up again.
    void Shows(int seat, int meaning, int firstSuit = NoSuit, int minLength = 0) {
        THands& h = gs.Hands[seat];
        h.LastMeaning = static_cast<MeaningCode>(meaning);
        h.MeaningsShown.Add(meaning);
        if (firstSuit <= 3) {
            h.Shown.FirstSuit = static_cast<std::uint8_t>(firstSuit);
            h.Shown.MinLength[firstSuit] = std::max(h.Shown.MinLength[firstSuit], minLength);
        }
        b.SetupBidContext();
    }

    // The candidate through the whole evaluation (dispatch, fixed rules and
    // the veto), as the hint pad rates it.
    Rated Evaluate(int call) {
        b.Choosing = false;
        b.EvaluateCandidateBid(call);
        return {gs.CallMeaning, gs.CallAlert, b.CallScore, b.ShownBlock};
    }

    // The raters whose rules decided any bid the dispatch sent to `route`
    // when the seat to call chooses its call.
    std::set<std::string> RatersReached(const std::string& route) {
        b.Tracing = true;
        b.Trace.clear();
        b.ChooseBid();
        std::set<std::string> raters;
        for (const RuleTrace& r : b.Trace)
            if (r.routedTo == route) raters.insert(r.rater);
        return raters;
    }

    // The candidate rated by one rater alone, with the per-candidate values
    // the dispatch gives every rater, before the veto.
    Rated RateWith(int call, void (Bidder::*rater)()) {
        b.Choosing = false;
        gs.CandidateCall = static_cast<CallCode>(call);
        gs.CandidateStrain = BidStrain(call);
        gs.CandidateLevel = static_cast<std::uint8_t>(BidLevel(call));
        b.ShownBlock = gs.MyHand().Shown;
        b.ShownBlock.HcpOnly = false;
        gs.CallMeaning = 28;
        gs.CallAlert = 0;
        b.CallScore = 0;
        const int strain = gs.CandidateStrain;
        b.JumpLevel = call >= 3 ? (call - gs.LastContract - 1) / 5 : 0;
        b.CandidateIsMajor = strain == 2 || strain == 3;
        b.GameLevelOfStrain = call >= 3 ? GameLevels[strain] : 4;
        b.FitTarget =
            strain <= 3 && call >= 3 ? std::max(8 - b.PartnerShown.MinLength[strain], 0) : 7;
        gs.GameNeed = std::max(26 - b.PartnerMin, 0);
        b.InviteNeed = std::max(gs.GameNeed - 2, 0);
        (b.*rater)();
        return {gs.CallMeaning, gs.CallAlert, b.CallScore, b.ShownBlock};
    }
};

inline int Bid(const std::string& text) {
    DoubledState d = 0;
    return ParseBid(text, d);
}

} // namespace bidtest
