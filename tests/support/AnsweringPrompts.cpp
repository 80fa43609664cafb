#include "support/AnsweringPrompts.h"

#include "deal/CustomHands.h"
#include "deal/DealGenerator.h"
#include "deal/DealSources.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/Options.h"
#include "deal/PlayerStats.h"
#include "deal/PracticePatterns.h"
#include "deal/ProgramFolder.h"
#include "scoring/Match.h"
#include "scoring/ScoreBook.h"

#include <algorithm>
#include <utility>

namespace tw::test {

void AnsweringPrompts::Attach(GameState& state, deal::TZKF& handFile,
                              const deal::ProgramFolder& folder, deal::DealGenerator& dealer) {
    state_ = &state;
    handFile_ = &handFile;
    folder_ = &folder;
    dealer_ = &dealer;
}

std::string AnsweringPrompts::Viewer() const {
    if (state_ == nullptr) return {};
    const std::string& player = state_->Options.PlayerName;
    if (!finishedBy_.empty() && deal::SamePlayerName(player, finishedBy_)) return {};
    return player;
}

void AnsweringPrompts::Message(const std::string& text, MessageKind kind) {
    if (state_ != nullptr && text.starts_with("You've finished playing all hands in this match"))
        finishedBy_ = state_->Options.PlayerName;
    ComesUp("message: " + text);
    Log.push_back("message: " + text);
    if (kind == MessageKind::Error) Errors.push_back(text);
}

bool AnsweringPrompts::AskYesNo(const std::string& text) {
    ComesUp("question: " + text);
    const bool yes = Choose(2) == 0;
    Log.push_back("question: " + text + (yes ? " Yes" : " No"));
    if (OnQuestion) OnQuestion(text, yes);
    return yes;
}

bool AnsweringPrompts::AskOkCancel(const std::string& text) {
    return AskYesNo(text);
}

// The score book: opened on the table's hand file, a few of its pages and
// boards looked at, closed. Prior Hand, Next Hand and Selected Hand are
// buttons of the Hand Results page, which is chosen first.
void AnsweringPrompts::ShowScoreBook() {
    ComesUp("score book");
    Log.push_back("score book");
    if (state_ == nullptr) return;
    scoring::ScoreBook book(*state_, *handFile_, *this);
    book.FormActivate();
    if (OnBookShown) OnBookShown(book);
    for (int k = Choose(5); k > 0; --k) {
        const int button = Choose(4);
        if (button > 0 && book.Page != scoring::HandResultsPage)
            book.TabsClick(scoring::HandResultsPage);
        if (button > 0 && book.Page == scoring::HandResultsPage) {
            switch (button) {
            case 1: book.PriorHandButClick(); break;
            case 2: book.NextHandButClick(); break;
            default: book.SelectedHandButClick(std::to_string(1 + Choose(40))); break;
            }
        } else if (button == 0) {
            book.TabsClick(Choose(4));
        }
        if (OnBookShown) OnBookShown(book);
    }
    book.FormClose();
}

std::optional<std::string> AnsweringPrompts::AskPlayerName(const std::string& defaultName) {
    ComesUp("player name");
    Log.push_back("player name: " + defaultName);
    return Players.at(static_cast<std::size_t>(Choose(static_cast<int>(Players.size()))));
}

bool AnsweringPrompts::ShowHintPad(const bidding::HintPadText& pad) {
    ComesUp("hint pad");
    const bool accept = Choose(2) == 0;
    Log.push_back("hint pad: " + pad.Caption + (accept ? " accepted" : " closed"));
    return accept;
}

// Each dialog is filled in by the rules of its window, or cancelled (the
// last choice of each).
bool AnsweringPrompts::ShowDialogKind(int kind) {
    ComesUp("dialog: " + std::to_string(kind));
    Log.push_back("dialog: " + std::to_string(kind));
    const bool cancel = std::find(Cancelled.begin(), Cancelled.end(), kind) != Cancelled.end();
    if (state_ == nullptr || cancel) return true;
    // The Custom Dealer shows the hands it starts from before it is left.
    if (CancelEveryDialog && kind != table::CustomHandDialog) return true;
    switch (kind) {
    case table::PracticeHandDialog: return !Practice();
    case table::CustomHandDialog: return !CustomDeal();
    case table::TournamentDialog:
        if (Choose(4) == 3) return true;
        return !deal::OpenTournament(*handFile_, *folder_, "", state_->Options.PlayerName, *this);
    case table::RandomSeedDialog:
        if (Choose(4) == 3) return true;
        return !deal::TakeRandomSeed(*handFile_, std::to_string(1 + Choose(99999)), *this);
    case table::SelectHandDialog: return !SelectHand();
    case table::NewMatchDialog: return !NewMatch();
    case table::MatchPlayerDialog: {
        // The machine is handed over once the dialog closes, whoever plays.
        const bool chosen = MatchPlayer();
        finishedBy_.clear();
        return !chosen;
    }
    case table::SaveHandDialog: SaveHand(); return false;
    default: return true;
    }
}

// The practice pattern editor: one of a few patterns, the last of which no
// deal can meet (the table then opens the editor again).
bool AnsweringPrompts::Practice() {
    deal::PracticePatternEditor editor(state_->Options.PracticePattern, *this);
    switch (Choose(5)) {
    case 0: break; // the pattern as it is
    case 1:
        editor.ClearButClick();
        editor.Form.HcpMin[North] = "15";
        editor.Form.HcpMax[North] = "17";
        editor.DistribClick(North);
        break;
    case 2:
        editor.ClearButClick();
        editor.Form.HcpMin[South] = "12";
        editor.Form.SuitMin[South][Spades] = "5";
        editor.Form.MixRandom = 1;
        break;
    case 3:
        editor.ClearButClick();
        editor.Form.HcpMin[North] = "30";
        editor.Form.HcpMin[South] = "30";
        break;
    default: editor.CancelButClick(); return false;
    }
    editor.StoreData();
    return true;
}

// The custom-hand editor: a few cards given to the hands, the rest dealt at
// random, one or two boards stored; or closed without storing one.
bool AnsweringPrompts::CustomDeal() {
    deal::CustomHands editor(*state_, *handFile_, *dealer_, *folder_);
    editor.FormActivate();
    if (OnCustomDealerShown) OnCustomDealerShown(*state_);
    if (CancelEveryDialog || Choose(5) == 4) {
        editor.FormClose(false);
        return false;
    }
    const int boards = 1 + Choose(2);
    for (int board = 0; board < boards; ++board) {
        editor.ButClearClick();
        static constexpr char Suits[] = "CDHS";
        static constexpr char Ranks[] = "23456789TJQKAXV";
        for (int k = Choose(12); k > 0; --k) {
            editor.ToHandGroupClick(static_cast<Seat>(Choose(4)));
            editor.AddCardClick(Suits[Choose(4)], Ranks[Choose(15)]);
        }
        editor.ButDealClick();
    }
    const bool ok = Choose(4) != 3;
    editor.FormClose(ok);
    return ok;
}

// Play a Match: a length and a scoring method, then Start Match; or Cancel
// Match, which leaves any match stored.
bool AnsweringPrompts::NewMatch() {
    state_->Options.ScoringMethod = 0;
    const int choice = Choose(5);
    if (choice == 4) {
        deal::NegateMatchLastBoard(state_->Options);
        return false;
    }
    state_->Options.ScoringMethod = static_cast<std::uint8_t>(Choose(3));
    scoring::StartMatch(*state_, *handFile_, scoring::MatchLengths.at(choice));
    return true;
}

// Change Match Player: a known or new name chosen in the box (which makes
// it the current player unless it is refused), tried again when the name is
// refused, then OK; or Cancel. Its Score Book and Match Results are looked
// at now and then, before a name is chosen and after.
bool AnsweringPrompts::MatchPlayer() {
    auto look = [this] {
        switch (Choose(4)) {
        case 0: ShowScoreBook(); break;
        case 1: ShowMatchPad(); break;
        default: break;
        }
    };
    look();
    for (int tries = 0; tries < 3; ++tries) {
        if (Choose(4) == 3) return false;
        const std::string& name =
            Players.at(static_cast<std::size_t>(Choose(static_cast<int>(Players.size()))));
        if (scoring::MatchPlayerOK(*state_, *handFile_, *folder_, *this, name, "")) {
            look();
            return true;
        }
        look();
    }
    return false;
}

// The match score pad, as Match Results opens it.
void AnsweringPrompts::ShowMatchPad() {
    ComesUp("match score pad");
    Log.push_back("match score pad");
    scoring::MatchScorePad pad(*state_, *handFile_);
    pad.FormActivate();
    if (OnMatchPadShown) OnMatchPadShown(pad);
}

// Select Hand: the open file, another file of the folder looked at, or one
// deleted; then a board number typed and Go, or the first board the player
// has not played, or Cancel.
bool AnsweringPrompts::SelectHand() {
    handFile_->DealNumber = handFile_->TheLastHand();
    if (!NextReplayFile.empty()) {
        const std::string name = std::exchange(NextReplayFile, {});
        if (name != handFile_->FileName && !handFile_->OpenZKF(name)) return false;
        return deal::TakePriorBoardNumber(*handFile_, std::to_string(NextReplayBoard), *this)
            .GoButtonsEnabled;
    }
    const auto names = deal::HandFileNames(*folder_);
    const int look = names.empty() ? 2 : Choose(4);
    if (look < 2) {
        const std::string& name =
            names.at(static_cast<std::size_t>(Choose(static_cast<int>(names.size()))));
        // A file chosen in the list is opened and its last board taken as
        // the number typed: a file without one leaves Go disabled.
        if (look == 0 && name != handFile_->FileName) {
            handFile_->OpenZKF(name);
            const std::string last = std::to_string(handFile_->TheLastHand());
            if (!deal::TakePriorBoardNumber(*handFile_, last, *this).GoButtonsEnabled) return false;
        }
        const auto tournaments = deal::TournamentFiles(*folder_);
        const bool kept = KeepTournaments && std::find(tournaments.begin(), tournaments.end(),
                                                       name) != tournaments.end();
        if (look == 1 && !kept && deal::DeleteHandFile(*handFile_, *folder_, name, *this))
            handFile_->DealNumber = handFile_->TheLastHand();
    }
    switch (Choose(4)) {
    case 0: handFile_->GetFirstHand(state_->Options.PlayerName); return true;
    case 3: return false;
    default: {
        const int last = std::max(1, handFile_->TheLastHand());
        const auto taken =
            deal::TakePriorBoardNumber(*handFile_, std::to_string(1 + Choose(last + 1)), *this);
        return taken.GoButtonsEnabled;
    }
    }
}

// Save Hand: the deal copied into "Saved Hands" once, or twice (the same
// cards then stand under two numbers there), or not at all.
void AnsweringPrompts::SaveHand() {
    deal::SaveHand dialog(*handFile_, *folder_, *this);
    dialog.FormActivate();
    for (int k = NextSaves >= 0 ? std::exchange(NextSaves, -1) : Choose(3); k > 0; --k)
        dialog.SaveHandButtonClick(deal::SavedHandsFileName);
}

} // namespace tw::test
