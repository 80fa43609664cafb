#pragma once
// Prompts that answer from a script, in order, and fail the test on any
// prompt the script did not expect. Each prompt is logged as a line.
#include "deal/Prompts.h"
#include "table/TablePrompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::test {

class ScriptedPrompts : public table::TablePrompts {
public:
    // Expects a message whose text contains `fragment`.
    ScriptedPrompts& ExpectMessage(const std::string& fragment);
    // As above, running `check` while the message is shown (what must hold
    // by then).
    ScriptedPrompts& ExpectMessage(const std::string& fragment, std::function<void()> check);
    // Expects a yes/no or OK/cancel question containing `fragment`, answered by `answer`.
    ScriptedPrompts& ExpectQuestion(const std::string& fragment, bool answer);
    // Expects the dialog of `kind`, closed with Cancel when `cancelled`.
    ScriptedPrompts& ExpectDialog(int kind, bool cancelled);
    // As above, running `action` while the dialog is open (what the person
    // does in it); the dialog is cancelled when the action answers false.
    ScriptedPrompts& ExpectDialog(int kind, std::function<bool()> action);
    // Expects the score book to be shown.
    ScriptedPrompts& ExpectScoreBook();
    // Expects the welcome window, closed with OK and `name`, or cancelled
    // when `name` is nothing.
    ScriptedPrompts& ExpectPlayerName(std::optional<std::string> name);
    // Expects the hint pad with `caption`, closed with Accept when `accept`.
    ScriptedPrompts& ExpectHintPad(const std::string& caption, bool accept);

    void Message(const std::string& text, MessageKind kind) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    bool ShowDialogKind(int kind) override;
    void ShowScoreBook() override;
    std::optional<std::string> AskPlayerName(const std::string& defaultName) override;
    bool ShowHintPad(const bidding::HintPadText& pad) override;
    // The last hint pad shown.
    const bidding::HintPadText& LastHintPad() const { return lastHintPad_; }

    // Every prompt shown so far, one line each ("message: ...", "question: ...",
    // "dialog: N", "score book", "player name: DEFAULT").
    const std::vector<std::string>& Log() const { return log_; }
    // True when every expected prompt has been shown.
    bool Done() const { return script_.empty(); }

private:
    enum class Kind { Message, Question, Dialog, ScoreBook, PlayerName, HintPad };
    struct Step {
        Kind kind;
        std::string fragment;
        bool answer = true;
        std::optional<std::string> name;
        std::function<bool()> action;
    };
    // Logs the prompt and takes the next step, which must be of `kind`;
    // nothing when the script is exhausted.
    std::optional<Step> Take(Kind kind, const std::string& line, const std::string& text);

    std::deque<Step> script_;
    std::vector<std::string> log_;
    bidding::HintPadText lastHintPad_;
};

} // namespace tw::test
