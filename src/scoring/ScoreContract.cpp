/*
 * Scores one finished hand and words its result. Scorer::ScoreContract rolls the rubber sheet if
 * it is given one, decodes the contract, takes the declaring side's points from MadeContractScore
 * or UndertrickPenalty, and turns the total to North-South's view. With a sheet it then posts the
 * line points and the honours found by HonoursBonus.
 */
#include "scoring/ScoreContract.h"

#include "scoring/RubberSheet.h"

#include "deal/Codes.h"

#include <algorithm>
#include <cstdlib>

namespace tw::scoring {

LinePoints MadeContractScore(int level, int strain, int oddTricks, int doubled, bool vulnerable,
                             bool rubber) {
    const int v = vulnerable ? 1 : 0;
    LinePoints points;
    points.Below = level * TrickValues.at(strain) + (strain == 4 ? 10 : 0);
    // State 1 multiplies by 2 and state 2 by 4. This must precede the game test below: two spades
    // doubled counts 60 * 2 = 120 and so earns the game bonus.
    if (doubled > 0) points.Below *= 2 * doubled;

    const int overtricks = oddTricks - level;
    if (doubled == 0)
        points.Above = overtricks * TrickValues.at(strain);
    else
        points.Above = (overtricks * ScoreBonuses.DoubledOvertrick[v] + DoubledMadeBonus) * doubled;

    if (level == 6) points.Above += ScoreBonuses.SmallSlam[v];
    if (level == 7) points.Above += ScoreBonuses.GrandSlam[v];
    if (!rubber) points.Above += points.Below >= 100 ? ScoreBonuses.Game[v] : PartScoreBonus;
    return points;
}

std::int32_t UndertrickPenalty(int undertricks, int doubled, bool vulnerable) {
    const int u = undertricks;
    if (doubled == 0) return (vulnerable ? 100 : 50) * u;
    // Doubled and not vulnerable, the second and third tricks down cost 200 each and later ones
    // 300: four down is 400 + 300 + 100 = 800. Vulnerable, each after the first costs 300.
    std::int32_t penalty = vulnerable
                               ? 200 * u + 100 * std::max(0, u - 1)
                               : 100 * u + 100 * std::max(0, u - 1) + 100 * std::max(0, u - 3);
    return doubled == 2 ? 2 * penalty : penalty;
}

int HonoursHeld(const std::array<std::uint32_t, 4>& suits, int strain) {
    int count = 0;
    if (strain == 4) {
        for (std::uint32_t holding : suits)
            if (holding & (1u << 14)) ++count;
        return count;
    }
    for (int rank = 10; rank <= 14; ++rank)
        if (suits.at(strain) & (1u << rank)) ++count;
    return count;
}

Honours HonoursBonus(const std::array<std::array<std::uint32_t, 4>, 4>& dealt, int strain) {
    for (int seat = 0; seat < 4; ++seat) {
        const int held = HonoursHeld(dealt[seat], strain);
        // A deal has five trump honours or four aces, so two seats cannot both reach four and the
        // first one found is the sole holder.
        if (held >= 4)
            return {seat, (held == 5 || strain == 4) ? FiveHonoursBonus : FourHonoursBonus};
    }
    return {};
}

std::string ContractResultText(int contract, int doubled, int declarer, int tricks) {
    if (!IsBid(contract)) return "Hand was Passed Out";
    const int level = BidLevel(contract);
    const int result = tricks - 6 - level;
    std::string text(SeatNames.at(declarer));
    if (result >= 0) {
        text += " made " + BidName(contract, doubled);
        if (result > 0) text += " + " + std::to_string(result);
    } else {
        text += " down " + std::to_string(-result) + " in " + BidName(contract, doubled);
    }
    return text.substr(0, 30);
}

std::string SignedScoreText(std::int32_t handScore, bool openRoom, bool userEastWest) {
    // Two reversals cancel: a team sitting East-West holds the North-South seats in the second
    // room, so there the score keeps its sign.
    const bool negate = openRoom == userEastWest;
    return std::to_string(negate ? -handScore : handScore).substr(0, 6);
}

std::int32_t Scorer::ScoreContract(int contract, int doubled, int declarer, bool vulnerable,
                                   int tricks, RubberRows* sheet, const DealtHoldings& dealt) {
    // Rolled before the pass test, so a passed-out deal rolls the sheet too, while the points of
    // the last scored hand stay in the fields.
    if (sheet) RollRubberScore(*sheet);
    if (contract == 2) return 0; // passed out: nothing is posted

    // Bids run from 3, five strains to a level: 17 gives 14 / 5 + 1 = 3 and 14 % 5 = 4, three
    // notrump.
    const int level = (contract - 3) / 5 + 1;
    const int strain = (contract - 3) % 5;
    ScoredLevel = static_cast<std::uint8_t>(level);
    ScoredStrain = static_cast<std::uint8_t>(strain);
    const int oddTricks = tricks - 6;
    const int result = oddTricks - level;
    std::int32_t score;
    if (result < 0) {
        BelowLineScore = 0;
        AboveLineScore = -UndertrickPenalty(-result, doubled, vulnerable);
        score = AboveLineScore;
    } else {
        // The hand's score is the duplicate score whatever the scoring: the
        // hand file and the board results take it. The rubber sheet takes
        // the points by its own rule, without the game or part-score bonus.
        const LinePoints duplicate =
            MadeContractScore(level, strain, oddTricks, doubled, vulnerable, false);
        const LinePoints points =
            sheet ? MadeContractScore(level, strain, oddTricks, doubled, vulnerable, true)
                  : duplicate;
        AboveLineScore = points.Above;
        BelowLineScore = points.Below;
        score = duplicate.Above + duplicate.Below;
    }
    const bool eastWest = (declarer & 1) != 0;
    // Only the returned score is turned; the line points stay in declarer's view, and the row
    // index passed below tells the sheet whose they are.
    if (eastWest) score = -score;
    if (!sheet) return score;

    LastGameColumn = PostHandToRubberSheet(*sheet, eastWest ? 1 : 0, AboveLineScore, BelowLineScore,
                                           HonoursBonus(dealt, strain), LastGameColumn);
    return score;
}

} // namespace tw::scoring
