// The table window's menus, and which of their items can be chosen: an item
// keeps its own enabled state apart from its menu's.
#include "gui/DeskTop.h"

#include "table/TableController.h"

#include <QMenuBar>

namespace tw::gui {

void TDeskTop::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, QKeySequence key,
                      auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut acts only while its item can be chosen: the item is
        // enabled and so is its menu (SetItemEnabled).
        connect(a, &QAction::triggered, this, [this, handler] { Guard(handler); });
        actions_[name] = a;
        addAction(a); // the shortcut works while the menu is closed
        return a;
    };
    QMenu* main = mainMenu_ = menuBar()->addMenu(QStringLiteral("&Main"));
    add(main, QStringLiteral("ConventionCard"), QStringLiteral("&Convention Card"),
        QKeySequence(Qt::Key_F10), [this] { ConventionCardClick(); });
    add(main, QStringLiteral("ScoringAnalysis"), QStringLiteral("Scoring &Analysis"), {},
        [this] { ScoringAnalysisClick(); });
    add(main, QStringLiteral("Preferences"), QStringLiteral("&Preferences"), {},
        [this] { SetupOptions1Click(); });
    add(main, QStringLiteral("Exit"), QStringLiteral("E&xit"), {}, [this] { close(); });

    QMenu* dealing = dealingMenu_ = menuBar()->addMenu(QStringLiteral("&Dealing"));
    add(dealing, QStringLiteral("NextHand"), QStringLiteral("&Next Hand"), QKeySequence(Qt::Key_F2),
        [this] { controller_->NextBoard(); });
    add(dealing, QStringLiteral("PriorHand"), QStringLiteral("&Prior Hand"),
        QKeySequence(Qt::Key_F3), [this] { controller_->PriorBoard(); });
    add(dealing, QStringLiteral("DealerOptions"), QStringLiteral("&Dealer Options"),
        QKeySequence(Qt::Key_F4), [this] { controller_->DealingOptionsClick(); });
    add(dealing, QStringLiteral("Random5Seed"), QStringLiteral("&Specify Random Seed"),
        QKeySequence(Qt::Key_F5), [this] { GamePanelClick(4); });

    reviewMenu_ = menuBar()->addMenu(QStringLiteral("&Review"));
    add(reviewMenu_, QStringLiteral("ReviewBidding"), QStringLiteral("Review &Bidding"),
        QKeySequence(Qt::Key_F6), [this] { ReviewBiddingClick(); });
    add(reviewMenu_, QStringLiteral("ScoreBook"), QStringLiteral("&Score Book"),
        QKeySequence(Qt::Key_F7), [this] { Guard([&] { controller_->ShowScoreBook(); }); });
    add(reviewMenu_, QStringLiteral("MatchResults"), QStringLiteral("&Match Results"),
        QKeySequence(Qt::Key_F8), [this] { ShowMatchScorePad(); });
    add(reviewMenu_, QStringLiteral("ShowRubberScorePad"), QStringLiteral("Show &Rubber Score Pad"),
        {}, [this] { controller_->ShowRubberScorePad(); });
    add(reviewMenu_, QStringLiteral("ZeroRubberScorePad"), QStringLiteral("&Zero Rubber Score Pad"),
        {}, [this] { controller_->ZeroRubberScorePad(); });
    add(reviewMenu_, QStringLiteral("SaveHand"), QStringLiteral("Save &Hand"), {},
        [this] { controller_->ArchiveHand1Click(); });

    playOptionsMenu_ = menuBar()->addMenu(QStringLiteral("Play &Options"));
    add(playOptionsMenu_, QStringLiteral("ReplayHand"), QStringLiteral("Re&play Hand"), {},
        [this] { controller_->EOSReplayClick(); });
    add(playOptionsMenu_, QStringLiteral("RebidHand"), QStringLiteral("Re&bid Hand"), {},
        [this] { controller_->RebidHand(); });

    QMenu* info = infoMenu_ = menuBar()->addMenu(QStringLiteral("&Info"));
    add(info, QStringLiteral("About"), QStringLiteral("&About Trickworth"), {},
        [this] { AboutClick(); });
    add(info, QStringLiteral("ReadMe"), QStringLiteral("&Questions && Answers"), {},
        [this] { ReadMeClick(); });

    // Until a board is dealt there is no auction to review, no match
    // results unless a match is stored, and no hand to replay or bid again.
    for (const char* name :
         {"ReviewBidding", "MatchResults", "ReplayHand", "RebidHand", "PriorHand"})
        SetItemEnabled(QString::fromLatin1(name), false);
}

// An item can be chosen, by its menu or by its shortcut, when it is enabled
// itself and its menu is: each keeps its own state, so that an item comes
// back as it was when its menu is enabled again.
void TDeskTop::SetItemEnabled(const QString& name, bool enabled) {
    QAction* a = actions_.at(name);
    a->setProperty("ItemEnabled", enabled);
    a->setEnabled(enabled && !a->property("MenuDisabled").toBool());
}

void TDeskTop::SetMenuEnabled(QMenu* menu, bool enabled) {
    menu->setEnabled(enabled);
    for (QAction* a : menu->actions()) {
        a->setProperty("MenuDisabled", !enabled);
        const QVariant item = a->property("ItemEnabled");
        a->setEnabled(enabled && (!item.isValid() || item.toBool()));
    }
}

void TDeskTop::SetMenusForDealerOptions(bool showing) {
    SetMenuEnabled(reviewMenu_, !showing);
    SetMenuEnabled(playOptionsMenu_, !showing);
}

void TDeskTop::EnableCommand(table::TableCommand command, bool enabled) {
    const char* name = "";
    switch (command) {
    case table::TableCommand::PriorHand: name = "PriorHand"; break;
    case table::TableCommand::ReplayHand: name = "ReplayHand"; break;
    case table::TableCommand::ReviewBidding: name = "ReviewBidding"; break;
    case table::TableCommand::MatchResults: name = "MatchResults"; break;
    case table::TableCommand::RebidHand: name = "RebidHand"; break;
    }
    SetItemEnabled(QString::fromLatin1(name), enabled);
}

} // namespace tw::gui
