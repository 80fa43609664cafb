// The scripted prompts are the seam every controller test answers through:
// check that they answer in order and log what was asked.
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(ScriptedPrompts, AnswersInOrderAndLogs) {
    tw::test::ScriptedPrompts p;
    p.ExpectMessage("closed").ExpectQuestion("Delete", false);
    p.Message("The program was not closed properly", tw::MessageKind::Plain);
    EXPECT_FALSE(p.AskYesNo("Delete the file?"));
    EXPECT_TRUE(p.Done());
    ASSERT_EQ(p.Log().size(), 2u);
    EXPECT_EQ(p.Log()[1], "question: Delete the file?");
}
