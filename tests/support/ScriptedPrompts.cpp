/*
 * Queues expected prompts and checks the table's prompts against them one by one. The Expect calls
 * append steps to script_ and return the object so that they chain. Each overridden prompt goes
 * through Take, which logs it, pops the front step and compares it, and then answers from that
 * step, so prompts must come in the order in which they were expected. A mismatch is a non-fatal
 * test failure, and the caller still gets an answer and runs on.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace tw::test {

ScriptedPrompts& ScriptedPrompts::ExpectMessage(const std::string& fragment) {
    script_.push_back({Kind::Message, fragment, true, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectMessage(const std::string& fragment,
                                                std::function<void()> check) {
    // A step's action answers bool, so the check is wrapped to answer true; Message ignores that
    // answer.
    script_.push_back({Kind::Message, fragment, true, {}, [check = std::move(check)] {
                           check();
                           return true;
                       }});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectQuestion(const std::string& fragment, bool answer) {
    script_.push_back({Kind::Question, fragment, answer, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectDialog(int kind, bool cancelled) {
    script_.push_back({Kind::Dialog, std::to_string(kind), cancelled, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectDialog(int kind, std::function<bool()> action) {
    // The stored answer is read only when the action is empty; the dialog then closes as not
    // cancelled.
    script_.push_back({Kind::Dialog, std::to_string(kind), false, {}, std::move(action)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectScoreBook() {
    script_.push_back({Kind::ScoreBook, "", true, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectPlayerName(std::optional<std::string> name) {
    script_.push_back({Kind::PlayerName, "", true, std::move(name), {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectHintPad(const std::string& caption, bool accept) {
    script_.push_back({Kind::HintPad, caption, accept, {}, {}});
    return *this;
}

std::optional<ScriptedPrompts::Step> ScriptedPrompts::Take(Kind kind, const std::string& line,
                                                           const std::string& text) {
    log_.push_back(line);
    // The line is already in the log here, and the caller gets nothing back and falls to its own
    // default answer.
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << line;
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queued step.
    Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(static_cast<int>(step.kind), static_cast<int>(kind))
        << "prompt of the wrong kind: " << line;
    // A dialog number is compared whole, because as a fragment "1" would also match dialog 12.
    if (kind == Kind::Dialog)
        EXPECT_EQ(step.fragment, text) << "expected dialog " << step.fragment << ", got " << line;
    else
        EXPECT_NE(text.find(step.fragment), std::string::npos)
            << "expected a prompt containing \"" << step.fragment << "\", got \"" << text << "\"";
    return step;
}

void ScriptedPrompts::Message(const std::string& text, MessageKind) {
    auto step = Take(Kind::Message, "message: " + text, text);
    if (step && step->action) step->action();
}

bool ScriptedPrompts::AskYesNo(const std::string& text) {
    auto step = Take(Kind::Question, "question: " + text, text);
    return step && step->answer;
}

bool ScriptedPrompts::AskOkCancel(const std::string& text) {
    auto step = Take(Kind::Question, "question: " + text, text);
    return step && step->answer;
}

bool ScriptedPrompts::ShowDialogKind(int kind) {
    auto step = Take(Kind::Dialog, "dialog: " + std::to_string(kind), std::to_string(kind));
    // True means cancelled here, so an unexpected dialog counts as cancelled, and an action's true
    // (accepted) is negated below.
    if (!step) return true;
    if (step->action) return !step->action();
    return step->answer;
}

void ScriptedPrompts::ShowScoreBook() {
    Take(Kind::ScoreBook, "score book", "");
}

std::optional<std::string> ScriptedPrompts::AskPlayerName(const std::string& defaultName) {
    auto step = Take(Kind::PlayerName, "player name: " + defaultName, "");
    return step ? step->name : std::nullopt;
}

bool ScriptedPrompts::ShowHintPad(const bidding::HintPadText& pad) {
    // Kept before the script is consulted, so LastHintPad also holds a pad that nobody expected.
    lastHintPad_ = pad;
    auto step =
        Take(Kind::HintPad, "hint pad: " + pad.Caption + " " + pad.CallText + " " + pad.Explanation,
             pad.Caption);
    return step && step->answer;
}

} // namespace tw::test
