// The convention card loader and the side's values on any text: every card
// writes out a text that loads back to the same text, and every number
// the bidder and the card player read from its values lies in its range.
#include "FuzzSupport.h"

#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/GameState.h"

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilentPrompts prompts;
    conventions::TTheCC card(prompts);
    card.LoadText(fuzz::Bytes(data, size), "Fuzz.CC");
    const std::string text = card.CardText();
    conventions::TTheCC again(prompts);
    again.LoadText(text, "Fuzz.CC");
    fuzz::Require(again.CardText() == text, "a card reads back to the same text");

    GameState state;
    state.SideConventions[NorthSouth] =
        ConventionList(conventions::BuildConventionValues(card, "Fuzz"));
    state.ConventionSettings = NorthSouth;
    for (const char* stem : {"1NA", "1NB", "2N", "3N", "2CH", "2DH", "2HH", "2SH", "C1N", "C2N",
                             "C3N", "M2N", "M3N", "O2N", "02N", "SOC"}) {
        std::int32_t low = 0, high = 0;
        state.ConventionRange(stem, low, high);
        fuzz::Require(low >= 0 && low <= 40 && high >= low && high <= 40, "point ranges 0..40");
        // The sums and differences the bidder makes of a range.
        (void)(low + high + 40 - low - high);
    }
    for (const char* code : {"CLu", "CLv"}) {
        const std::int32_t n = state.ConventionInt(code);
        fuzz::Require(n >= 0 && n <= 3, "lead position 0..3");
    }
    (void)conventions::SecondNotrumpRangeApplies(state.Conventions().Value("WHEN"),
                                                 state.ConventionInt("1NBL"), 1, true);
    return 0;
}
