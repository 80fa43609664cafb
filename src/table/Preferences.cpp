#include "table/Preferences.h"

#include "deal/GameState.h"
#include "table/TableController.h"

#include <algorithm>

namespace tw::table {

PreferenceChoices LoadPreferences(const deal::OptionsRec& options, bool inMatch) {
    PreferenceChoices c;
    for (int seat = 0; seat < 4; ++seat) {
        c.Play[seat] = (options.HandsYouPlay & deal::SeatBit(seat)) != 0;
        c.See[seat] = (options.HandsYouSee & deal::SeatBit(seat)) != 0;
    }
    c.AlertsNorthSouth = (options.ShowAlertsFor & deal::SeatBit(North)) != 0;
    c.AlertsEastWest = (options.ShowAlertsFor & deal::SeatBit(East)) != 0;
    c.ScoringMethod = options.ScoringMethod;
    c.SuitOrder = options.SuitOrder;
    c.ThinkingTime = options.ThinkingTime == 0 ? 5 : std::clamp<int>(options.ThinkingTime, 1, 10);
    c.CardBack = options.CardBack;
    c.CardBackColour = options.CardBackColour;
    c.CardFaceStyle = options.CardFaceStyle;
    c.SeatGroupsEnabled = !inMatch;
    return c;
}

void StorePreferences(const PreferenceChoices& c, deal::OptionsRec& options) {
    deal::SeatSet play = 0, see = 0, alerts = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (c.Play[seat]) play |= deal::SeatBit(seat);
        if (c.See[seat]) see |= deal::SeatBit(seat);
    }
    if (c.AlertsNorthSouth) alerts |= deal::SeatBit(North) | deal::SeatBit(South);
    if (c.AlertsEastWest) alerts |= deal::SeatBit(East) | deal::SeatBit(West);
    options.HandsYouPlay = play;
    options.HandsYouSee = see;
    options.ShowAlertsFor = alerts;
    options.SuitOrder = static_cast<std::uint8_t>(c.SuitOrder);
    options.ScoringMethod = static_cast<std::uint8_t>(c.ScoringMethod);
    options.ThinkingTime = static_cast<std::uint8_t>(std::clamp(c.ThinkingTime, 1, 10));
    options.CardBack = static_cast<std::uint8_t>(c.CardBack);
    options.CardFaceStyle = static_cast<std::uint8_t>(c.CardFaceStyle);
    options.CardBackColour = c.CardBackColour;
}

PreferenceChoices TableController::LoadPreferences() const {
    return table::LoadPreferences(state_.Options, InMatchRange());
}

void TableController::SetupOptions1Click(const PreferenceChoices& choices) {
    // SaveData: in a match the seat groups could not be changed.
    PreferenceChoices stored = choices;
    if (InMatchRange()) {
        const PreferenceChoices kept = LoadPreferences();
        stored.Play = kept.Play;
        stored.See = kept.See;
    }
    // The running total adds one method's results only: IMPs and
    // matchpoints are not summed together.
    if (stored.ScoringMethod != state_.Options.ScoringMethod) state_.RunningTotal = 0;
    StorePreferences(stored, state_.Options);
    deal::SaveOptions(state_.Options, folder_, prompts_);
    // The caption keeps naming the hand file in play.
    view_.ShowCaption(WindowCaption());
    // After the hand the table stays as the hand left it, drawn afresh with
    // the new preferences: the board panel keeps its mark (the table just
    // recorded is this board's own, not one played before) and the four
    // hands stay face up as dealt.
    const bool handOver = state_.GamePhase == PhaseHandOver && handDealt_;
    if (!handOver) view_.ShowPlayedBefore(PlayedBeforeMark());

    ApplySeatOptions();
    if (handOver) {
        ShowDealtHands();
        return;
    }
    view_.RedrawAllHands(false);
    if (state_.GamePhase == PhasePlay && state_.OpenRoom) {
        // The cards played so far again on the dealt hands, so that a seat
        // the user no longer plays is played by the computer at once.
        state_.RestoreDealtHands();
        engines_.ReplayPlays();
        view_.RedrawAllHands(false);
        // Dummy is faced again once the opening lead is on the table, not
        // before it.
        if (state_.CardsPlayed > 0) ExposeDummy();
        // The offer to reveal follows the seats now played, also while a
        // trick waits to be cleared.
        OfferRevealInPlay();
        if (!state_.TrickComplete) PlayTrickToHuman();
    } else if (state_.GamePhase == PhaseBidding) {
        // The computer calls for its seats; the bid pad comes back for the
        // seat to call.
        view_.ClosePanels();
        ComputerCallsThenUsersTurn();
    }
}

} // namespace tw::table
