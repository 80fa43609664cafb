// The rule book's memory between decisions, cleared when a deal's play starts.
#include "play/PlayRules.h"

namespace tw::play {

// Clears what the rules remember between decisions and offers two small searches over rank bits.
// ResetForNewDeal runs the core's reset first, then calls ResetPlanValues for the lead-scoring
// plan and clears the forecasts, lead choices and evaluation keys itself. A card is one bit, bit r
// for rank r, so two holdings with no card in common compare as plain numbers and the higher top
// card decides.
int PlayRules::LowestAtOrAbove(int h, int b) {
    // b may be a whole holding: against jack-ten (0xC00) the jack (0x800) fails and the queen
    // (0x1000) is the first to pass.
    for (int bit = 1 << 2; bit <= (1 << 14); bit <<= 1)
        if ((h & bit) != 0 && bit >= b) return bit;
    return 0;
}

int PlayRules::RankOf(int bit) {
    for (int rank = 2; rank <= 14; ++rank)
        if (bit == (1 << rank)) return rank;
    return 0;
}

void PlayRules::ResetPlanValues() {
    MySureTotal = PartnerSureTotal = LhoSureTotal = RhoSureTotal = 0;
    MyRuffSuits = PartnerRuffSuits = 0;
    OurSureTotal = TheirSureTotal = OurSideSuitSure = 0;
    PartnerRunTricks = 0;
    TricksNeeded = 0;
    TrumpSureTricks = 0;
    OurTrumpCards = TheirTrumpCards = 0;
    LhoTrumpCount = RhoTrumpCount = 0;
    OurLongestTrumps = TheirLongestTrumps = 0;
    MyTrumpsOver = PartnerTrumpsOver = false;
    PartnerShortLoser = MyShortLoser = 13;
    ShorterOppLength = 0;
    RuffThreat = RuffInShortHand = LongHonourPlan = false;
    GoodHonoursSeen = TenacePlan = LowLeadPlan = false;
    TrumpFlag = false;
    ClassBonus = 0;
}

void PlayRules::ResetForNewDeal() {
    PlayCore::ResetForNewDeal();
    ResetPlanValues();
    TrumpLengthLead = 0;
    for (auto& seat : SeatSureTricks)
        seat.fill(0);
    for (auto& side : SuitTrickForecasts)
        for (auto& trick : side)
            trick.fill(0);
    LeadLow = SingleLeadCard = AllowAlternative = false;
    TopLeadCard = 0;
    LeadAggression = 0.5;
    OpeningSuitScore = ScoredLeadCard = LeadBaseScore = 0;
    // Suits run from 0 to 3, so 4 names none of them.
    PartnerLeadSuit = 4;
    TopRank = SecondRank = ThirdRank = FourthRank = LowRank = 2;
    RuffWanted = false;
    OurSuitTricks = TheirSuitTricks = 0;
    TheirTrumps = OurTrumps = 0;
    for (auto& seat : SuitViews)
        for (auto& view : seat) {
            // With both keys voided, no evaluation from the last deal can be taken for a current
            // one.
            view.EvalCardsKey = SuitView::NoEvaluation;
            view.EvalTrumpsKey = SuitView::NoEvaluation;
        }
}

} // namespace tw::play
