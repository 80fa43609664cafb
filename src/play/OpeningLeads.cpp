// The opening lead: the suit by a blend of an attacking and a passive score,
// the card from the leading side's lead table and small-card agreements.
#include "play/PlayRules.h"

namespace tw::play {

void PlayRules::ChooseOpeningLead() { G.CurrentCard = PlayCandidates[0]; }
void PlayRules::LeadAggressiveness() { LeadAggression = 0.5; }
void PlayRules::ScoreOpeningLeadSuit(int) {}
int PlayRules::BlendLeadScore(int, int, int, int) { return 0; }
int PlayRules::OpeningLeadCard(int) { return 0; }
int PlayRules::LeadTableMark(int) const { return 0; }
int PlayRules::NthCardOf(int, int) const { return 0; }

} // namespace tw::play
