// What a candidate call shows: the setters through which the raters fill the
// candidate's shown ranges, the stoppers implied by shown lengths, and the
// alert texts and short explanations of meanings.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// An upper end below the lower one is lifted to it, so 13 and 10 give 13 to 13 and not an empty
// range.
void Bidder::SetPointRange(int lo, int hi) {
    ShownBlock.MinPoints = lo;
    ShownBlock.MaxPoints = std::max(lo, hi);
}

// Overwrites both ends, so limits set earlier for the suit are lost; call it before single limits.
// Unlike the points, the ends are not put in order.
void Bidder::SetSuitRange(int suit, int lo, int hi) {
    const int s = CheckedSuit(suit);
    ShownBlock.MinLength[s] = lo;
    ShownBlock.MaxLength[s] = hi;
}

// Allows a five-card minor but at most four cards in a major.
void Bidder::SetBalancedRanges() {
    SetSuitRange(0, 2, 5);
    SetSuitRange(1, 2, 5);
    SetSuitRange(2, 2, 4);
    SetSuitRange(3, 2, 4);
}

void Bidder::SetAllSuitsRange(int n) {
    for (int s = 0; s < 4; ++s)
        SetSuitRange(s, 2, n);
}

void Bidder::SetPointRangeFromCard(const std::string& tag) {
    const std::string stem = tag.substr(0, 4);
    SetPointRange(ConventionLow(stem), ConventionHigh(stem));
}

// Moves the lower end only; MaxPoints stays as it was.
void Bidder::SetMinPointsForLevel(int level) {
    ShownBlock.MinPoints = PointsNeededForLevel(level);
}

// The need for the level less partner's minimum gives the lower end. Up to level 4 the upper end
// is at least three points higher: with a minimum of 10 and PartnerMax 17 it is max(13, 33 - 17) =
// 16. The meaning must be set beforehand, as 116 turns into 115 above level 3.
void Bidder::SetPointRangeForLevel(int level) {
    const int lv = std::clamp(level, 1, 8);
    ShownBlock.MinPoints = NotrumpLevelPoints[lv] - PartnerMin;
    if (lv <= 4)
        ShownBlock.MaxPoints = std::max(ShownBlock.MinPoints + 3, 33 - PartnerMax);
    else
        ShownBlock.MaxPoints = ShownBlock.MinPoints + 1;
    if (deal.CallMeaning == 116 && level > 3) deal.CallMeaning = 115;
}

void Bidder::RaiseSuitControl(int suit) {
    const int s = CheckedSuit(suit);
    // When only aces count, the value is 2, or 1 if partner has already shown a control there.
    // Otherwise it goes up a step but never ends below 1, so -1 becomes 1 and 1 becomes 2.
    if (AceControlsOnly[deal.CurrentSide])
        ShownBlock.Control[s] = PartnerShown.Control[s] >= 1 ? 1 : 2;
    else
        ShownBlock.Control[s] = std::max(1, ShownBlock.Control[s] + 1);
}

// Adds a point to both ends for each promised card beyond four: a six-card suit adds 2.
void Bidder::AddLongSuitPoints() {
    for (int s = 0; s < 4; ++s) {
        if (ShownBlock.MinLength[s] > 4) {
            ShownBlock.MinPoints += ShownBlock.MinLength[s] - 4;
            ShownBlock.MaxPoints += ShownBlock.MinLength[s] - 4;
        }
    }
}

void Bidder::CheckMinimumSuitBid() {
    const int strain = deal.CandidateStrain;
    if (deal.CandidateCall < 3 || !IsSuit(strain) || JumpLevel != 0) return;
    // Handles a hand exactly one card short, such as four held where five are promised. The suit
    // is noted as overstated and the score set to 1, unless partner has overstated the same suit.
    if (ShownBlock.MinLength[strain] == Len(strain) + 1 && PartnerShown.OverstatedSuit != strain) {
        ShownBlock.OverstatedSuit = static_cast<std::uint8_t>(strain);
        CallScore = 1;
    }
}

// Works on BestShown, not on the candidate's ShownBlock. Four shown cards imply a stopper; three
// are enough only for meanings 37 and 38.
void Bidder::MarkShownStoppers() {
    const int m = deal.CallMeaning;
    for (int s = 0; s < 4; ++s) {
        const int n = BestShown.MinLength[s];
        if (n >= 4 || (n == 3 && (m == 37 || m == 38))) BestShown.Stopper[s] = 1;
    }
    if (deal.UseSecondRoundControls()) {
        for (int s = 0; s < 4; ++s)
            if (BestShown.MaxLength[s] == 1) BestShown.Control[s] = 1;
    }
}

std::string Bidder::AlertText(int n) const {
    for (const auto& line : deal.Alerts)
        if (line.Number == n) return line.Text;
    return "???";
}

// The call matters only for telling Blackwood from Gerber and for meanings without a label; the
// fallback is a single space, not an empty string.
std::string MeaningLabel(int meaning, int call) {
    switch (meaning) {
    case 5: return BidStrain(call) == 4 ? "Blackwood" : "Gerber";
    case 6: return "Asks for King";
    case 28: return "Undefined Bid";
    case 29: return "Penalty Double";
    case 49: return "Take Out Double";
    case 66: return "Unusual NT";
    case 80: return "Game Try";
    case 91: return "Strong Game Try";
    case 152: return "Control Bid";
    case 161: return "Transfer to NT";
    case 166: return "Grand Slam Frc";
    default: return call == 22 || call == 27 ? "Quantitative" : " ";
    }
}

} // namespace tw::bidding
