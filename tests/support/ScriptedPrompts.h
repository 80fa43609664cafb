#pragma once
// Prompts that answer from a script, in order, and fail the test on any
// prompt the script did not expect. Each prompt is logged as a line.
#include "deal/Prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace tw::test {

class ScriptedPrompts : public Prompts {
public:
    // Expects a message whose text contains `fragment`.
    ScriptedPrompts& ExpectMessage(const std::string& fragment);
    // Expects a yes/no or OK/cancel question containing `fragment`, answered by `answer`.
    ScriptedPrompts& ExpectQuestion(const std::string& fragment, bool answer);

    void Message(const std::string& text, MessageKind kind) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;

    // Every prompt shown so far, one line each ("message: ...", "question: ...").
    const std::vector<std::string>& Log() const { return log_; }
    // True when every expected prompt has been shown.
    bool Done() const { return script_.empty(); }

private:
    struct Step {
        bool question;
        std::string fragment;
        bool answer;
    };
    bool Take(bool question, const std::string& text);

    std::deque<Step> script_;
    std::vector<std::string> log_;
};

} // namespace tw::test
