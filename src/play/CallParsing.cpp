/*
 * Turns a typed call into a call code and swaps the two sides' convention cards. Both functions
 * change the DealState they are given and do not depend on each other.
 */
#include "play/CallParsing.h"

#include "deal/DealState.h"
#include "deal/Options.h"

#include <utility>

namespace tw::play {

bool ParseCallText(DealState& g) {
    const std::string& text = g.CallText;
    if (text == "P") {
        g.CallToMake = CallPass;
        return true;
    }
    if (text == "X") {
        // One key serves both: a double, or a redouble of the opponents' double.
        g.CallToMake = g.DoubledState == Undoubled ? CallDouble : CallRedouble;
        return true;
    }
    if (text.size() != 2) return false;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    int strain = -1;
    switch (letter) {
    case 'C': strain = 0; break;
    case 'D': strain = 1; break;
    case 'H': strain = 2; break;
    case 'S': strain = 3; break;
    case 'N': strain = 4; break;
    default: return false;
    }
    if (text[1] < '1' || text[1] > '7') return false;
    int level = text[1] - '0';
    // Codes 3 to 7 are the level-one bids in strain order, and each level adds 5. "H3" starts at 3
    // + 2 = 5 and is raised twice, giving 15.
    CallCode call = static_cast<CallCode>(3 + strain);
    for (int i = 1; i < level; ++i)
        call = RaiseCallOneLevel(call);
    g.CandidateLevel = static_cast<std::uint8_t>(level);
    g.CallToMake = call;
    return true;
}

void SwapConventionCards(DealState& g, deal::BySide<std::string>& cardNames) {
    // North-South is saved first because the next copies overwrite it. A second call puts both
    // cards back where they were.
    ConventionList kept = g.SideConventions[NorthSouth];
    std::string keptName = cardNames[NorthSouth];
    g.SideConventions[NorthSouth] = g.SideConventions[EastWest];
    cardNames[NorthSouth] = cardNames[EastWest];
    g.SideConventions[EastWest] = std::move(kept);
    cardNames[EastWest] = std::move(keptName);
}

} // namespace tw::play
