#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace tw::test {

ScriptedPrompts& ScriptedPrompts::ExpectMessage(const std::string& fragment) {
    script_.push_back({false, fragment, true});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectQuestion(const std::string& fragment, bool answer) {
    script_.push_back({true, fragment, answer});
    return *this;
}

bool ScriptedPrompts::Take(bool question, const std::string& text) {
    log_.push_back((question ? "question: " : "message: ") + text);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << text;
        return false;
    }
    Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(step.question, question) << "prompt of the wrong kind: " << text;
    EXPECT_NE(text.find(step.fragment), std::string::npos)
        << "expected a prompt containing \"" << step.fragment << "\", got \"" << text << "\"";
    return step.answer;
}

void ScriptedPrompts::Message(const std::string& text, MessageKind) { Take(false, text); }
bool ScriptedPrompts::AskYesNo(const std::string& text) { return Take(true, text); }
bool ScriptedPrompts::AskOkCancel(const std::string& text) { return Take(true, text); }

} // namespace tw::test
