#pragma once
// What rating one candidate call gave, for the bidding engine's tests: the
// meaning, the alert, the score, the ranges the call shows and, when the
// evaluation was traced, the rater that rated it.
#include "deal/ShownRanges.h"

#include <string>
#include <utility>

namespace tw::test {

struct Rated {
    // Made from the first fields given, the rest at their defaults.
    Rated(int meaning = 28, int alert = 0, int score = 0, const TShownRanges& shown = {},
          std::string rater = {})
        : meaning(meaning), alert(alert), score(score), shown(shown), rater(std::move(rater)) {}

    int meaning; // 28 when no rater explained the call
    int alert;
    int score;
    TShownRanges shown;
    std::string rater;
};

} // namespace tw::test
