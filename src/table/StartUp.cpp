// The start of the run and its end: the options with their clean-close
// check, the alert texts, the player's name, the hand file, the player's
// statistics and both sides' convention cards; and at the end everything
// saved that was loaded.
#include "table/StartUp.h"

#include "conventions/ConventionCard.h"
#include "conventions/SideValues.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/PlayerStats.h"
#include "table/TableController.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tw::table {

namespace {

std::string LoginName() {
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}

} // namespace

std::vector<AlertText> ReadAlerts(std::string_view bytes) {
    std::vector<AlertText> alerts;
    for (const std::string& text : deal::SplitTextLines(bytes)) {
        std::string_view line = text;

        // Columns 1-3 hold the number, blanks before it allowed.
        std::string_view number = line.substr(0, 3);
        std::size_t i = 0;
        while (i < number.size() && number[i] == ' ')
            ++i;
        AlertNumber value = 0;
        while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])))
            value = value * 10 + (number[i++] - '0');
        AlertText alert;
        alert.Number = value;
        alert.Text = std::string(line.size() > 3 ? line.substr(3, 30) : std::string_view{});
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

bool TableController::StartUp() {
    // One copy of the program at a time on a program folder: a second one
    // would overwrite the first one's files.
    std::string lockError;
    const deal::FolderLock::Result lock = folderLock_.Acquire(folder_, &lockError);
    if (lock != deal::FolderLock::Result::Taken) {
        folderInUse_ = true;
        prompts_.Message((lock == deal::FolderLock::Result::InUse
                              ? "Trickworth is already running with the program folder "
                              : "Trickworth cannot write in its program folder ") +
                             folder_.Root().string() + " (" + lockError +
                             "). This copy of Trickworth stops.",
                         MessageKind::Error);
        return false;
    }
    folderInUse_ = false;
    // Saves that a crash or a kill cut short left their temporary files.
    folder_.RemoveStaleTemporaryFiles();

    dealer_.SeedFromClock(clock_);
    state_.StartFailed = false;
    state_.Auction.clear();
    state_.AuctionNotes.clear();
    state_.OpenRoomAuction.clear();
    state_.OpenRoomNotes.clear();
    state_.ClosedRoomAuction.clear();
    state_.ClosedRoomNotes.clear();
    state_.OpenRoom = true;
    state_.ShowAllHands = false;
    state_.DeveloperMode = folder_.Exists(DeveloperMarkerFile);

    deal::LoadOptions(state_.Options, folder_, prompts_, state_.DeveloperMode,
                      [this] { deal::ClearStatistics(state_); });
    state_.Options.PlayerName = deal::PlayerNameOf(state_.Options.PlayerName);
    handFile_.FileName = deal::NewHandsFileName;

    std::string alerts, error;
    if (folder_.Exists(AlertsFileName) && folder_.Read(AlertsFileName, alerts, &error)) {
        state_.Alerts = ReadAlerts(alerts);
    } else {
        prompts_.Message("The ALERTS.TXT file has been corrupted or can't be found!  You must "
                         "reinstall Trickworth.",
                         MessageKind::Error);
        state_.StartFailed = true;
    }
    state_.GamePhase = PhaseHandOver;

    if (!state_.StartFailed) {
        if (state_.Options.PlayerName.empty()) AskPlayerName();
        // Saved at the end even when "New Hands.zkf" could not be read: the
        // boards of the run then go aside, never over it.
        handFile_.OpenNewHands();
        handFileOpened_ = true;
        handFile_.GetFirstHand(state_.Options.PlayerName);
        deal::LoadStatistics(state_, folder_, state_.Options.PlayerName, prompts_);
        statisticsLoaded_ = true;
        state_.CurrentSeat = North;
        LoadConventionCards();
    }

    ReplayingAuction = false;
    EnableReplayHand(false);
    ShowTeams();
    view_.EnableCommand(TableCommand::PriorHand, false);
    // There is no hand to bid again until a board is dealt.
    view_.EnableCommand(TableCommand::RebidHand, false);
    // A match stored by an earlier run can be looked at before any board.
    view_.EnableCommand(TableCommand::MatchResults, state_.Options.MatchLastBoard != 0);
    DealingOptionsClick();
    return !state_.StartFailed;
}

bool TableController::EndIfStartFailed() {
    if (!state_.StartFailed) return false;
    view_.EndProgram();
    return true;
}

void TableController::AskPlayerName() {
    const std::string login = LoginName();
    for (;;) {
        std::optional<std::string> name = prompts_.AskPlayerName(login);
        // Closed without a name (Cancel, the window's close box, the
        // program ended): this run plays as "Anonymous", and the next start
        // asks again.
        state_.Options.PlayerNameStandIn = !name;
        if (!name) {
            state_.Options.PlayerName = "Anonymous";
            return;
        }
        const std::string clean = deal::PlayerNameOf(*name);
        if (!clean.empty()) {
            state_.Options.PlayerName = clean;
            return;
        }
        prompts_.Message("Please fill in \"Player's Name\" before leaving this screen.");
    }
}

// Each side plays the card its name in the options gives; a card that is not
// in the folder is replaced by the last card file listed, with a notice.
void TableController::LoadConventionCards() {
    std::vector<std::string> files;
    std::string substitute, error;
    const bool listed = folder_.ListFiles(".cc", files, &error);
    // A folder that cannot be listed is no folder without cards: each
    // side's card is read by its name.
    if (!listed) {
        prompts_.Message("The convention cards could not be listed: " + error + ".",
                         MessageKind::Error);
        for (Side side : {NorthSouth, EastWest})
            if (const std::string card = state_.Options.CardNames[side] + ".CC";
                folder_.Exists(card) && std::find(files.begin(), files.end(), card) == files.end())
                files.push_back(card);
    }
    if (files.empty() && listed)
        prompts_.Message("You must re-install Trickworth in order to placea CC file in the " +
                         folder_.Root().string() + " folder");
    else if (!files.empty())
        substitute = files.back();

    for (Side side : {NorthSouth, EastWest}) {
        std::string& name = state_.Options.CardNames[side];
        bool found = false;
        for (const std::string& file : files)
            found = found || deal::SamePlayerName(FileBaseName(file), name);
        // Unseen for a folder not listed, a card keeps its name.
        if (!found && !listed) continue;
        if (!found) {
            prompts_.Message("Convention Card file " + name + ".CC has not been found. " +
                                 substitute + " is being substituted for " +
                                 std::string(side == NorthSouth ? "N-S" : "E-W"),
                             MessageKind::Information);
            name = FileBaseName(substitute);
        }
        if (files.empty()) continue;
        conventions::TTheCC card(prompts_);
        card.CardFileName = substitute;
        conventions::ReadCCStuff(card, folder_, state_.Options, state_, side);
    }
}

void TableController::ShutDown() {
    // A copy that found the folder in use has nothing of its own to save.
    if (!folderLock_.Held()) return;
    // A board played to its last card is kept however the program ends: it
    // is ended and recorded (with its second room and the statistics) before
    // the hand file is saved. The window is closing: nothing of that end is
    // shown and nothing is asked.
    {
        WindowGate::Shut shut(gate_, state_);
        EndFinishedPlay();
    }
    if (handFileOpened_) handFile_.SaveBeforeClosing();
    deal::SaveOptionsAtShutDown(state_.Options, folder_, prompts_);
    // Statistics that were never loaded are not written over the player's file.
    if (statisticsLoaded_) deal::SaveStatistics(state_, folder_, prompts_);
    folderLock_.Release();
}

} // namespace tw::table
