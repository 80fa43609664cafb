// "Practice Hand Dealer": its edits' messages as the player types, the
// balanced choice, Default Values, OK and Cancel; and at the table, the
// practice button and a pattern that cannot be met open it, OK deals a board
// of the pattern and Cancel goes back to the Dealer Options panel.
#include "gui/PracticeForm.h"
#include "TableWindowFixture.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "gui/Program.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>

using namespace tw;
using namespace tw::gui;
using tw::deal::RangeEnd;

namespace {

const std::array<std::uint32_t, 4> Colours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};

// Tests fill `pattern` before Open, as the form shows what it finds there, and then read it back,
// since the form works on this very object. `prompts` and `pattern` are declared ahead of `form`,
// so they outlive it when the fixture is destroyed.
struct PracticeFormWindow : ::testing::Test {
    test::ScriptedPrompts prompts;
    deal::TPracticePattern pattern;
    std::unique_ptr<TPracticeForm> form;

    void Open() {
        form = std::make_unique<TPracticeForm>(pattern, prompts, Colours);
        form->show();
        QApplication::setActiveWindow(form.get());
        // Keys and focus checks need the active window. A failed ASSERT here leaves only Open; the
        // test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // The form goes first, so a message raised while it closes still comes before the check
        // that the script is used up.
        form.reset();
        EXPECT_TRUE(prompts.Done());
    }
    // Types `text` into an edit, replacing what it held.
    void Type(QLineEdit* edit, const char* text) {
        // Real key presses, one per character, let the form judge each text on the way: "12" is
        // seen as "1" and then as "12". Text put in with setText would not count as edited by the
        // user.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Suit lengths are checked when the edit loses the focus, so a test must leave the edit before
    // it looks for the correction. HCP limits are checked at each key and need no Leave.
    void Leave(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }
};

} // namespace

TEST_F(PracticeFormWindow, OpensOnThePatternWithTheCaretInSouthsMinimum) {
    // Index 0 is North, as the checks on North's edits below show; South is 2.
    pattern.HcpMin[0] = "15";
    pattern.HcpMax[0] = "17";
    pattern.Balanced[0] = 1;
    // Indexed by seat, then suit; suits run from clubs at 0 to spades at 3.
    pattern.SuitMax[0][3] = "4";
    // The dealer's choice is one above the seat's index: 3 is South, whose index is 2.
    pattern.DealerChoice = 3;
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Practice Hand Dealer"));
    EXPECT_EQ(QApplication::focusWidget(), form->HcpEdit(South, RangeEnd::Min));
    EXPECT_EQ(form->HcpEdit(North, RangeEnd::Min)->text(), QStringLiteral("15"));
    EXPECT_EQ(form->HcpEdit(North, RangeEnd::Max)->text(), QStringLiteral("17"));
    EXPECT_EQ(form->SuitEdit(North, 3, RangeEnd::Max)->text(), QStringLiteral("4"));
    EXPECT_EQ(form->Distribution(North)->checkedId(), 1);
    EXPECT_EQ(form->Distribution(East)->checkedId(), 0);
    EXPECT_EQ(form->DealerGroup()->checkedId(), 3);
    EXPECT_EQ(form->MixGroup()->checkedId(), 0);
    // The title is read as a property because parentWidget() gives a plain QWidget.
    EXPECT_EQ(form->MixGroup()->button(0)->parentWidget()->property("title").toString(),
              QStringLiteral("Mix Practice Hands with Random Deals"));
    EXPECT_TRUE(form->OkButton()->isDefault());
}

TEST_F(PracticeFormWindow, AClickInAnEntryThatBeginsWithABlankPutsTheCaretAfterIt) {
    pattern.HcpMin[South] = " 5"; // shown as stored
    Open();
    QLineEdit* edit = form->HcpEdit(South, RangeEnd::Min);
    ASSERT_EQ(edit->text(), QStringLiteral(" 5"));
    // The click lands 3 pixels from the right edge, beyond the short text, where a line edit would
    // normally put the caret at the end, position 2. The leading blank brings it to 1 instead.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    EXPECT_EQ(edit->cursorPosition(), 1);
    QLineEdit* other = form->HcpEdit(North, RangeEnd::Max);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() - 3, other->height() / 2));
    EXPECT_EQ(other->cursorPosition(), 2) << "an entry without a blank keeps the caret clicked";
}

TEST_F(PracticeFormWindow, TheEditsMessagesAsThePlayerTypes) {
    Open();
    QLineEdit* min = form->HcpEdit(North, RangeEnd::Min);
    QLineEdit* max = form->HcpEdit(North, RangeEnd::Max);
    Type(min, "12");
    // "1" waits for its second digit; "4" is below 12 at once.
    Type(max, "1");
    // With a minimum of 12, "1" can still grow to 12 or more within the limit of 37, so it is left
    // alone. "4" could only become 40 or more, so nothing is gained by waiting.
    EXPECT_EQ(max->text(), QStringLiteral("1"));
    QTest::keyClicks(max, QStringLiteral("4"));
    EXPECT_EQ(max->text(), QStringLiteral("14"));
    // A message is scripted before the typing that raises it, since it comes up in the middle of
    // the key press.
    prompts.ExpectMessage("Max HCP must be >= Min HCP");
    Type(max, "4");
    EXPECT_EQ(max->text(), QString());
    // Digits typed after the "0" an edit holds make the number typed.
    min->setFocus();
    // The keys go straight to the edit here: Type would delete the "0" first, and the case of "0"
    // followed by "15" would not arise.
    min->setText(QStringLiteral("0"));
    min->end(false);
    QTest::keyClicks(min, QStringLiteral("15"));
    EXPECT_EQ(min->text(), QStringLiteral("15"));
    // The minimum goes back to 0 so that the "4" of "45" is not refused as below 15 before the "5"
    // arrives.
    Type(min, "0");
    prompts.ExpectMessage("HCP must be <= 37");
    Type(max, "45");
    // A number above the limit is cut to 37, while a maximum below the minimum was emptied.
    EXPECT_EQ(max->text(), QStringLiteral("37"));
    ASSERT_TRUE(prompts.Done());

    QLineEdit* spades = form->SuitEdit(East, 3, RangeEnd::Min);
    prompts.ExpectMessage("Suit length must be <= 13");
    Type(spades, "15");
    Leave(spades);
    EXPECT_EQ(spades->text(), QStringLiteral("13"));
    QLineEdit* heartsMin = form->SuitEdit(East, 2, RangeEnd::Min);
    QLineEdit* heartsMax = form->SuitEdit(East, 2, RangeEnd::Max);
    Type(heartsMin, "4");
    Leave(heartsMin);
    prompts.ExpectMessage("Max Suit length must be >= Min Suit Length");
    Type(heartsMax, "3");
    Leave(heartsMax);
    // The limit just typed wins and the other one moves to meet it: a maximum of 3 pulls the
    // minimum down from 4 to 3, and below a minimum of 6 pushes the maximum up from 3 to 6.
    EXPECT_EQ(heartsMin->text(), QStringLiteral("3"));
    prompts.ExpectMessage("Min Suit length must be <= Max Suit Length");
    Type(heartsMin, "6");
    Leave(heartsMin);
    EXPECT_EQ(heartsMax->text(), QStringLiteral("6"));
    EXPECT_EQ(pattern, deal::TPracticePattern()) << "nothing is stored before OK";
}

TEST_F(PracticeFormWindow, BalancedThenOkStoresThePattern) {
    Open();
    QTest::mouseClick(form->Distribution(West)->button(1), Qt::LeftButton);
    // Balanced fills in the lengths in suit order: 2 to 5 for clubs and diamonds, 2 to 4 for
    // hearts and spades.
    const char* mins[4] = {"2", "2", "2", "2"};
    const char* maxes[4] = {"5", "5", "4", "4"};
    for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(form->SuitEdit(West, suit, RangeEnd::Min)->text(), QLatin1String(mins[suit]));
        EXPECT_EQ(form->SuitEdit(West, suit, RangeEnd::Max)->text(), QLatin1String(maxes[suit]));
    }
    // Clicking the choice already made changes nothing.
    QTest::mouseClick(form->Distribution(West)->button(1), Qt::LeftButton);
    EXPECT_EQ(form->SuitEdit(West, 0, RangeEnd::Min)->text(), QStringLiteral("2"));
    Type(form->HcpEdit(West, RangeEnd::Min), "15");
    form->DealerGroup()->button(4)->click();
    form->MixGroup()->button(1)->click();
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(pattern.Balanced[West], 1);
    EXPECT_EQ(pattern.HcpMin[West], "15");
    EXPECT_EQ(pattern.SuitMin[West][1], "2");
    EXPECT_EQ(pattern.SuitMax[West][3], "4");
    EXPECT_EQ(pattern.DealerChoice, 4);
    EXPECT_EQ(pattern.MixRandom, 1);
}

TEST_F(PracticeFormWindow, DefaultValuesThenCancelLeavesThePatternAsOpened) {
    pattern.HcpMin[2] = "20";
    pattern.Balanced[2] = 1;
    pattern.SuitMin[2][0] = "2";
    // Copied before the form opens, because Default Values changes `pattern` itself.
    const deal::TPracticePattern opened = pattern;
    Open();
    QTest::mouseClick(form->Distribution(North)->button(1), Qt::LeftButton);
    QTest::mouseClick(form->DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(form->HcpEdit(South, RangeEnd::Min)->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Distribution(South)->checkedId(), 0);
    EXPECT_EQ(form->SuitEdit(South, 0, RangeEnd::Min)->text(), QStringLiteral("0"))
        << "a seat set back to random gets no balanced limits";
    // Unlike typed values, which wait for OK, Default Values writes to the pattern at once. Cancel
    // therefore has to put back what the form was opened with.
    EXPECT_EQ(pattern, deal::TPracticePattern());
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(pattern, opened);

    Open();
    QTest::mouseClick(form->DefaultButton(), Qt::LeftButton);
    // A length typed and not yet checked is not checked once the window closes.
    QLineEdit* clubs = form->SuitEdit(East, 0, RangeEnd::Min);
    // 15 is over the limit of 13 and would bring a message on leaving the edit. None is scripted,
    // so Escape must close the form without that check.
    Type(clubs, "15");
    QTest::keyClick(clubs, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(pattern, opened) << "Escape cancels too";
}

// --- at the table -------------------------------------------------------------

namespace {

class PracticeAtTheTable : public test::TableWindowTest {
protected:
    // The practice dialog, run for real: `act` does what the player does in it.
    void ExpectPracticeForm(std::function<void(TPracticeForm&)> act) {
        prompts.ExpectDialog(table::PracticeHandDialog, [this, act] {
            // The timer is set before RunPracticeForm because that call does not return until the
            // form closes. It fires inside the form's own event loop, when the form is the active
            // modal widget. `act` is captured by value, as all this runs after ExpectPracticeForm
            // has returned.
            QTimer::singleShot(0, [act] {
                auto* form = qobject_cast<TPracticeForm*>(QApplication::activeModalWidget());
                ASSERT_NE(form, nullptr);
                act(*form);
            });
            return Desk().RunPracticeForm();
        });
    }
    // Each suit is a bit mask with the bit number as the rank. A card counts its rank less 10, so
    // jack to ace, 11 to 14, give 1 to 4 points.
    int Hcp(Seat seat) {
        int points = 0;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = Jack; rank <= Ace; ++rank)
                if (St().Hands[seat].Suits[suit].Cards >> rank & 1u) points += rank - 10;
        return points;
    }
    int Length(Seat seat, int suit) { return std::popcount(St().Hands[seat].Suits[suit].Cards); }
};

// The options kept from the last run choose practice hands, to a pattern
// that cannot be met: North and South 20-22 each.
class RestrictivePatternAtTheTable : public PracticeAtTheTable {
protected:
    // Writes the options file before the table starts, so that the program reads this pattern as
    // its own saved one.
    void BeforeStart() override {
        deal::OptionsRec options;
        options.PlayerName = "Tester";
        options.CleanClose = options.RunStamp;
        options.ProgramMode = 1;
        // The two minimums add up to 40, all the high card points in the pack, so East and West
        // would have to hold none.
        options.PracticePattern.HcpMin[North] = "20";
        options.PracticePattern.HcpMax[North] = "22";
        options.PracticePattern.HcpMin[South] = "20";
        options.PracticePattern.HcpMax[South] = "22";
        std::string error;
        ASSERT_TRUE(program->Folder().Write(deal::OptionsFileName,
                                            deal::WriteOptionsRecord(options), &error));
    }
};

} // namespace

TEST_F(PracticeAtTheTable, ThePracticeButtonOpensTheEditorAndOkDealsABoardOfThePattern) {
    ASSERT_TRUE(Shown("GamePanel"));
    // Taken before the click, so that the new board can be checked as the one right after it.
    const int last = program->Table().HandFile().TheLastHand();
    ExpectPracticeForm([](TPracticeForm& form) {
        form.HcpEdit(South, RangeEnd::Min)->setText(QStringLiteral("20"));
        form.SuitEdit(South, 3, RangeEnd::Max)->setText(QStringLiteral("0"));
        form.DealerGroup()->button(3)->click();
        form.OkButton()->click();
    });
    QTest::mouseClick(Desk().Button(QStringLiteral("Button2")), Qt::LeftButton);
    ASSERT_TRUE(prompts.Done());
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(program->Table().HandFile().DealNumber, last + 1);
    EXPECT_EQ(St().Options.ProgramMode, 1);
    EXPECT_GE(Hcp(South), 20);
    EXPECT_EQ(Length(South, 3), 0) << "a spade void gets no spade";
    EXPECT_EQ(Desk().Label("TheDealer")->text(), QStringLiteral("S"));
    // The pattern is kept with the options.
    std::string bytes, error;
    // Read back from the file, not from the table's state, to show that OK also saved the pattern.
    ASSERT_TRUE(program->Folder().Read(deal::OptionsFileName, bytes, &error)) << error;
    const auto stored = deal::ReadOptionsRecord(bytes);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->PracticePattern.HcpMin[South], "20");
}

TEST_F(PracticeAtTheTable, CancelGoesBackToThePanelWithNothingDealt) {
    const int last = program->Table().HandFile().TheLastHand();
    const deal::TPracticePattern before = St().Options.PracticePattern;
    ExpectPracticeForm([](TPracticeForm& form) {
        form.HcpEdit(North, RangeEnd::Min)->setText(QStringLiteral("25"));
        // Default Values overwrites the pattern straight away, so the comparison with `before`
        // shows that Cancel restores it at the table too.
        form.DefaultButton()->click();
        form.CancelButton()->click();
    });
    QTest::mouseClick(Desk().Button(QStringLiteral("Button2")), Qt::LeftButton);
    ASSERT_TRUE(prompts.Done());
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_EQ(program->Table().HandFile().TheLastHand(), last);
    EXPECT_NE(St().GamePhase, PhaseBidding);
    EXPECT_EQ(St().Options.PracticePattern, before);

    // The table's own dialog of the practice kind is this editor.
    Desk().SetPrompts(nullptr);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TPracticeForm*>(QApplication::activeModalWidget());
        opened = form != nullptr;
        if (form != nullptr) form->CancelButton()->click();
    });
    // True comes back although Cancel was clicked, so this result does not tell whether the
    // pattern was accepted.
    EXPECT_TRUE(Desk().ShowDialogKind(table::PracticeHandDialog)) << "cancelled";
    Desk().SetPrompts(&prompts);
    EXPECT_TRUE(opened);
}

TEST_F(RestrictivePatternAtTheTable, NextBoardOpensTheEditorOnThePattern) {
    prompts.ExpectMessage("The Practice Hand Pattern is too restrictive");
    ExpectPracticeForm([](TPracticeForm& form) {
        EXPECT_EQ(form.HcpEdit(South, RangeEnd::Min)->text(), QStringLiteral("20"));
        // The minimum is lowered first, so the new maximum of 10 never stands below a minimum of
        // 20.
        form.HcpEdit(South, RangeEnd::Min)->setText(QStringLiteral("0"));
        form.HcpEdit(South, RangeEnd::Max)->setText(QStringLiteral("10"));
        form.OkButton()->click();
    });
    QTest::keyClick(&Desk(), Qt::Key_F2);
    ASSERT_TRUE(prompts.Done());
    // OK deals the board by itself, with no second F2. North's limits were left alone, so 20 to 22
    // still holds for that hand.
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_GE(Hcp(North), 20);
    EXPECT_LE(Hcp(North), 22);
    EXPECT_LE(Hcp(South), 10);
}
