/*
 * Builds auction positions on top of the dealt table and rates single candidates in them. Calls
 * are made one by one through Make, Shows can then overwrite what a seat's last call conveyed, and
 * the rating methods read the resulting state.
 */
#include "CompetitiveFixture.h"

#include "RaterFixture.h"

#include "deal/DealState.h"

#include <algorithm>
#include <stdexcept>

namespace bidtest {

CompetitiveTable::CompetitiveTable() {
    Set("SOCL", "8");
    Set("SOCH", "16");
    Set("NegX", "->3S");
    Set("ResX", "->3S");
}

void CompetitiveTable::Position(const std::array<std::string, 4>& hands, int dealer,
                                const std::vector<std::string>& calls, int vul) {
    Deal(hands, dealer, vul);
    for (const auto& c : calls) {
        DoubledState d = 0;
        // Pass, double and redouble have the fixed codes 2, 1 and 0; bids follow from 3, so "1H"
        // gives 5.
        int call = c == "P" ? 2 : c == "X" ? 1 : c == "XX" ? 0 : ParseBid(c, d);
        if (!Make(call)) throw std::invalid_argument("illegal call " + c);
    }
}

void CompetitiveTable::Shows(int seat, int meaning, int firstSuit, int minLength) {
    THands& h = deal.Hands[seat];
    h.LastMeaning = static_cast<MeaningCode>(meaning);
    h.MeaningsShown.Add(meaning);
    if (firstSuit <= 3) {
        h.Shown.FirstSuit = static_cast<std::uint8_t>(firstSuit);
        // Only ever raises the minimum, so a longer length already shown by the real call
        // survives.
        h.Shown.MinLength[firstSuit] = std::max(h.Shown.MinLength[firstSuit], minLength);
    }
    // The context holds values derived from the hands, such as PartnerMeaning, so it must be
    // rebuilt after the edits above.
    b.SetupBidContext();
}

Rated CompetitiveTable::Evaluate(int call) {
    b.Choosing = false;
    b.EvaluateCandidateBid(call);
    return {deal.CallMeaning, deal.CallAlert, b.CallScore, b.ShownBlock};
}

std::set<std::string> CompetitiveTable::RatersReached(const std::string& route) {
    b.Tracing = true;
    // Dropped first so rules traced by earlier ratings are not counted; tracing stays on
    // afterwards.
    b.Trace.clear();
    b.ChooseBid();
    std::set<std::string> raters;
    for (const RuleTrace& r : b.Trace)
        if (r.routedTo == route) raters.insert(r.rater);
    return raters;
}

Rated CompetitiveTable::RateWith(int call, void (Bidder::*rater)()) {
    b.Choosing = false;
    return RateBy(*this, call, rater);
}

} // namespace bidtest
