#pragma once
// The preferences window's choices and how they map to the options record:
// the seats the user plays and sees, whose alerts are shown, the scoring
// method, the suit order, the thinking time, the card back and its colour
// and the card faces' red-suit colours.
#include "deal/Options.h"

#include <array>
#include <cstdint>

namespace tw::table {

struct PreferenceChoices {
    std::array<bool, 4> Play{};                          // "Hands You Play", North to West
    std::array<bool, 4> See{};                           // "Hands You See"
    bool AlertsNorthSouth = true, AlertsEastWest = true; // "Show Alerts For"
    int ScoringMethod = 0; // "Teams (IMP)", "Duplicate (MP)", "Rubber Bridge"
    int SuitOrder = 0;     // "Trump-Color", "Trump-Rank"
    int ThinkingTime = 5;  // 1..10
    int CardBack = 12;     // design 0..12
    deal::Colour CardBackColour = 0;
    int CardFaceStyle = 0;         // 0 light, 1 dark
    bool SeatGroupsEnabled = true; // false in a match
};

// The choices as the window opens: a thinking time of 0 shows 5; "N-S" shows
// North's alert bit and "E-W" East's.
PreferenceChoices LoadPreferences(const deal::OptionsRec& options, bool inMatch);
// OK: the choices into the options record.
void StorePreferences(const PreferenceChoices& choices, deal::OptionsRec& options);

} // namespace tw::table
