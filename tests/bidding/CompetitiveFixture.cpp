#include "CompetitiveFixture.h"

#include "deal/GameState.h"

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
        int call = c == "P" ? 2 : c == "X" ? 1 : c == "XX" ? 0 : ParseBid(c, d);
        if (!Make(call)) throw std::invalid_argument("illegal call " + c);
    }
}

void CompetitiveTable::Shows(int seat, int meaning, int firstSuit, int minLength) {
    THands& h = gs.Hands[seat];
    h.LastMeaning = static_cast<MeaningCode>(meaning);
    h.MeaningsShown.Add(meaning);
    if (firstSuit <= 3) {
        h.Shown.FirstSuit = static_cast<std::uint8_t>(firstSuit);
        h.Shown.MinLength[firstSuit] = std::max(h.Shown.MinLength[firstSuit], minLength);
    }
    b.SetupBidContext();
}

Rated CompetitiveTable::Evaluate(int call) {
    b.Choosing = false;
    b.EvaluateCandidateBid(call);
    return {gs.CallMeaning, gs.CallAlert, b.CallScore, b.ShownBlock};
}

std::set<std::string> CompetitiveTable::RatersReached(const std::string& route) {
    b.Tracing = true;
    b.Trace.clear();
    b.ChooseBid();
    std::set<std::string> raters;
    for (const RuleTrace& r : b.Trace)
        if (r.routedTo == route) raters.insert(r.rater);
    return raters;
}

Rated CompetitiveTable::RateWith(int call, void (Bidder::*rater)()) {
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
    b.FitTarget = strain <= 3 && call >= 3 ? std::max(8 - b.PartnerShown.MinLength[strain], 0) : 7;
    gs.GameNeed = std::max(26 - b.PartnerMin, 0);
    b.InviteNeed = std::max(gs.GameNeed - 2, 0);
    (b.*rater)();
    return {gs.CallMeaning, gs.CallAlert, b.CallScore, b.ShownBlock};
}

} // namespace bidtest
