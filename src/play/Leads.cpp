// Leads during play: every suit is scored for the seat on lead, the suits are
// ranked, and for the best of them the card to lead is chosen.
#include "play/PlayRules.h"

namespace tw::play {

void PlayRules::LeadCandidates() {
    ScoreLeadSuits();
    std::array<RankedSuit, 4> list{};
    const int n = RankLeadSuits(list);
    int lead = 0, alternative = 0;
    if (n > 0)
        ChooseLeadCard(list[0].Suit, lead, alternative);
    PlayCandidates[0] = static_cast<CardCode>(lead);
    PlayCandidates[1] = static_cast<CardCode>(alternative);
}

int PlayRules::RankLeadSuits(std::array<RankedSuit, 4>& list) {
    const int seat = G.CurrentSeat;
    int count = 0;
    for (;;) {
        int best = -1;
        for (int t = 3; t >= 0; --t)
            if (best < 0 || SuitViews[seat][t].LeadScore > SuitViews[seat][best].LeadScore)
                best = t;
        const int score = SuitViews[seat][best].LeadScore;
        list[count++] = {best, score};
        SuitViews[seat][best].LeadScore = -1;
        if (score <= 0 || count >= 4)
            break;
    }
    return count;
}

bool PlayRules::StopLeadCandidates(int, int, const std::array<RankedSuit, 4>&) { return true; }

void PlayRules::ChooseLeadCard(int suit, int& leadCard, int& alternative) {
    SetSuitView(G.CurrentSeat, suit);
    leadCard = Hi(Me()) | suit;
    alternative = 0;
}

} // namespace tw::play
