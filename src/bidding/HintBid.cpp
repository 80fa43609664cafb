/*
 * Turns a bidder's state into the strings drawn on the hint pad. The three entry points at the end
 * each copy the deal and build a Bidder over the copy, so that setting the phase and evaluating
 * calls changes the copy alone. They have to set the phase, the call and BestShown before
 * FillHintPad, which reads these and evaluates no call itself. A suggested call takes two copies:
 * one to choose the call, and a fresh one to evaluate it by itself.
 */
#include "bidding/HintBid.h"

#include "bidding/Bidder.h"
#include "deal/DealState.h"

#include <cmath>
#include <cstdio>

namespace tw::bidding {

// The two ends come packed in one number, so the upper end must stay below 100 or it would carry
// into the lower: 1517 gives "15-17", 1240 gives "12+" and 12 gives "0-12".
std::string PointStr(int n) {
    const int low = n / 100, high = n % 100;
    std::string text;
    if (n == 40) return text;
    if (n < 40)
        text = "0-" + std::to_string(high);
    else if (high < 40)
        text = std::to_string(low) + "-" + std::to_string(high);
    else
        text = std::to_string(low) + "+";
    return text.substr(0, 5);
}

std::string HintDataSTR(const std::string& label, const SuitArray<std::int32_t>& values) {
    std::string row = label;
    // The resize also cuts a longer label, which keeps the columns of the rows aligned.
    row.resize(8, ' ');
    for (int suit = 3; suit >= 0; --suit) {
        const int v = values[suit];
        char column[16];
        if (v < 0 || v == 99)
            std::snprintf(column, sizeof column, "   ");
        else
            std::snprintf(column, sizeof column, "%3d", v);
        row += column;
    }
    // A usual row has 8 + 4 x 3 = 20 characters; the cut matters only if values overflow their
    // columns.
    return row.substr(0, 46);
}

std::string ExplainIt(int meaning, int call) {
    return MeaningLabel(meaning, call);
}

HintPadText FillHintPad(Bidder& bidder) {
    DealState& deal = bidder.State();
    const TShownRanges& shown = bidder.BestShown;
    const bool seatsCalls = deal.GamePhase == PhaseExplaining;
    HintPadText pad;
    pad.AcceptShown = !seatsCalls;
    pad.Call = deal.CallToMake;
    pad.CallText = bidder.CallImageText(deal.CallToMake, false);
    pad.Doubled = seatsCalls ? deal.DoubledState : Undoubled;

    // A seat's earlier call keeps its meaning with the hand; CallMeaning belongs to the candidate
    // evaluated last.
    const int meaning = seatsCalls ? deal.Hands[deal.ExplainedSeat].LastMeaning : deal.CallMeaning;
    if (seatsCalls) {
        pad.Caption = std::string(SeatNames[deal.ExplainedSeat]) + " Showed";
        pad.Explanation = ExplainIt(meaning, deal.CallToMake);
    } else {
        pad.Caption = deal.GamePhase == PhaseBidHint ? "Suggested Bid" : "Test Bid";
        // For a suggested or tested call the alert text goes before the short label.
        pad.Explanation = deal.CallAlert >= 1 ? bidder.AlertText(deal.CallAlert)
                                              : ExplainIt(meaning, deal.CallToMake);
    }

    pad.Points =
        (shown.HcpOnly ? "HCP " : "Tot Pts ") + PointStr(shown.MinPoints * 100 + shown.MaxPoints);
    // Losers from 0 to 12 tell nothing, so the line stays empty. The ends are rounded to whole
    // numbers before packing: 7 and 9 become 709, shown as "7-9".
    if (shown.MinLosers > 0 || shown.MaxLosers < 12) {
        const int lo = static_cast<int>(std::nearbyint(shown.MinLosers));
        const int hi = static_cast<int>(std::nearbyint(shown.MaxLosers));
        pad.Losers = (shown.PointsAndLosers ? "and " : "or ") + PointStr(lo * 100 + hi) + " LTC";
    }

    pad.MinLen = HintDataSTR("Min Len", shown.MinLength);
    pad.MaxLen = HintDataSTR("Max Len", shown.MaxLength);
    pad.Controls = HintDataSTR("Controls", shown.Control);
    pad.Stopper = HintDataSTR("Stopper", shown.Stopper);

    // A negative count means that the call showed no number of aces.
    if (shown.Aces >= 0) {
        // Whether key cards are played is the explained side's agreement; the
        // list in force goes back to what it was whatever happens.
        const Side before = deal.ConventionSettings;
        deal.ConventionSettings = SideOfSeat(deal.ExplainedSeat);
        bool keyCards = false;
        try {
            keyCards = bidder.KeyCardAskOn();
        } catch (...) {
            deal.ConventionSettings = before;
            throw;
        }
        deal.ConventionSettings = before;
        if (keyCards) {
            // TrumpQueen is 0 when the queen is shown, 1 when it is denied, and anything else
            // leaves it open.
            pad.Aces = "Key Cds " + std::to_string(shown.Aces) +
                       (shown.TrumpQueen == 0   ? ", with Q"
                        : shown.TrumpQueen == 1 ? ", w/o Q"
                                                : ", Q maybe");
        } else {
            pad.Aces = "Aces    " + std::to_string(shown.Aces);
        }
    }
    // Kings and controls share one line of the pad, and a known king count wins.
    if (shown.Kings >= 0)
        pad.Kings = "Kings " + std::to_string(shown.Kings);
    else if (shown.Controls >= 0)
        pad.Kings = "Ctls  " + std::to_string(shown.Controls);
    return pad;
}

// Nothing is evaluated again here: the ranges are those already stored for the seat.
HintPadText ExplainSeatOnCopy(const Bidder& bidder, const DealState& live, Seat seat) {
    DealState copy = live;
    Bidder explainer(bidder, copy);
    copy.GamePhase = PhaseExplaining;
    copy.ExplainedSeat = seat;
    copy.CallToMake = copy.Hands[seat].LastCall;
    explainer.BestShown = copy.Hands[seat].Shown;
    return FillHintPad(explainer);
}

namespace {

// Evaluates `call` alone for the seat to call, as a made call is, on a fresh
// copy: its meaning, alert and the ranges it shows.
HintPadText EvaluateAlone(const Bidder& bidder, const DealState& live, std::uint8_t phase,
                          int call) {
    DealState copy = live;
    Bidder evaluator(bidder, copy);
    copy.GamePhase = phase;
    evaluator.SetupBidContext();
    // FillHintPad takes the side for the key-card question from ExplainedSeat, so it must be the
    // seat that is to call.
    copy.ExplainedSeat = copy.CurrentSeat;
    evaluator.Choosing = false;
    evaluator.EvaluateCandidateBid(call);
    // The evaluation fills ShownBlock, but the pad is built from BestShown.
    evaluator.BestShown = evaluator.ShownBlock;
    copy.CallToMake = static_cast<CallCode>(call);
    return FillHintPad(evaluator);
}

} // namespace

HintPadText HintCallOnCopy(const Bidder& bidder, const DealState& live) {
    DealState copy = live;
    Bidder hinter(bidder, copy);
    copy.GamePhase = PhaseBidHint;
    hinter.SetupBidContext();
    hinter.ChooseBid();
    // Only the chosen call is kept from the first copy; its meaning and ranges are worked out anew
    // from the live deal.
    return EvaluateAlone(bidder, live, PhaseBidHint, copy.CallToMake);
}

HintPadText TestCallOnCopy(const Bidder& bidder, const DealState& live, int call) {
    return EvaluateAlone(bidder, live, PhaseTestPad, call);
}

} // namespace tw::bidding
