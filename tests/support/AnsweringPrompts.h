#pragma once
// Prompts that answer as a person at the table might, each answer drawn by a
// chooser the test gives (a seeded random generator, or always the first
// choice): questions answered Yes or No, the hint pad accepted or not, the
// player's name given, and every dialog either cancelled or filled in
// through the rules its window follows (a practice pattern, a custom deal,
// a tournament, a typed seed, a board chosen again, a match and its next
// player, a deal saved into another file).
#include "table/TablePrompts.h"

#include <functional>
#include <string>
#include <vector>

namespace tw {
class GameState;
namespace deal {
class DealGenerator;
class ProgramFolder;
class TZKF;
} // namespace deal
namespace scoring {
class MatchScorePad;
class ScoreBook;
} // namespace scoring
} // namespace tw

namespace tw::test {

class AnsweringPrompts : public table::TablePrompts {
public:
    // `choose(n)` answers a whole number from 0 to n - 1; 0 is Yes, OK,
    // Accept or the first way to fill a dialog in.
    explicit AnsweringPrompts(std::function<int(int)> choose) : choose_(std::move(choose)) {}

    // What the dialogs work on: the run's game state, hand file, folder and
    // dealer, once they are made.
    void Attach(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                deal::DealGenerator& dealer);

    void Message(const std::string& text, MessageKind kind) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    bool ShowDialogKind(int kind) override;
    void ShowScoreBook() override;
    std::optional<std::string> AskPlayerName(const std::string& defaultName) override;
    bool ShowHintPad(const bidding::HintPadText& pad) override;

    // The error boxes shown (a hand-file fault and the like), and every
    // prompt, a line each, since the last Clear.
    std::vector<std::string> Errors;
    std::vector<std::string> Log;
    // Called with every question and its answer (a test follows what the
    // answer changes, a new "New Hands.zkf" say).
    std::function<void(const std::string& question, bool answer)> OnQuestion;
    // Called as each prompt comes up, before it is answered, with what it
    // shows ("message: " and its text, "question: " and its text, "dialog: "
    // and its kind, "score book", "player name", "hint pad"): a test looks
    // at the table behind it.
    std::function<void(const std::string& prompt)> OnPrompt;
    // Called as the score book opens and after each page or board looked at.
    std::function<void(const scoring::ScoreBook& book)> OnBookShown;
    // Called with the game state as the Custom Dealer opens, before anything
    // is given to its hands (which are the state's while it is open).
    std::function<void(const GameState& editor)> OnCustomDealerShown;
    // Called as the match player dialog's Match Results shows the pad.
    std::function<void(const scoring::MatchScorePad& pad)> OnMatchPadShown;
    // Every dialog comes up and is closed without a choice (Cancel, Escape):
    // a look at it in the middle of a board.
    bool CancelEveryDialog = false;
    // The next Save Hand saves the deal this many times (then as it
    // chooses), and the next Select Hand goes to this board of this file
    // (then as it chooses).
    int NextSaves = -1;
    std::string NextReplayFile;
    int NextReplayBoard = 0;
    // Who the windows opened now are shown to: the current player, but
    // nobody (empty) from the message that hands the machine over to a
    // match's next player until the match player dialog closes, while the
    // current player is still the one who has just finished.
    std::string Viewer() const;
    // The players a name is chosen from.
    std::vector<std::string> Players{"Tester", "Rival", "Third"};
    // The dialog kinds that are always cancelled, whatever the chooser says.
    std::vector<int> Cancelled;
    // Select Hand deletes no tournament's file, so that Play a Tournament
    // stays open to the player.
    bool KeepTournaments = false;

private:
    int Choose(int n) { return n <= 1 ? 0 : choose_(n); }
    void ComesUp(const std::string& prompt) {
        if (OnPrompt) OnPrompt(prompt);
    }
    bool Practice();
    bool CustomDeal();
    bool NewMatch();
    bool MatchPlayer();
    void ShowMatchPad();
    bool SelectHand();
    void SaveHand();

    std::function<int(int)> choose_;
    GameState* state_ = nullptr;
    deal::TZKF* handFile_ = nullptr;
    const deal::ProgramFolder* folder_ = nullptr;
    deal::DealGenerator* dealer_ = nullptr;
    std::string finishedBy_; // the player handing the machine over
};

} // namespace tw::test
