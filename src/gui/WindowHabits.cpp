#include "gui/WindowHabits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QTextEdit>

namespace tw::gui {

namespace {

// The program's style: the platform's own, with hints after HintPauseMs.
class HintPauseStyle : public QProxyStyle {
public:
    explicit HintPauseStyle(const QString& base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return HintPauseMs;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A control that takes typed characters as text.
bool TakesText(const QWidget* w) {
    if (const auto* box = qobject_cast<const QComboBox*>(w)) return box->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// A letter with Alt is a dialog's mnemonic: when no button or menu of the
// dialog underlines it, it reaches the focused control as a key, and a text
// field would type it (a player's name would gain the letter). It is used up
// there instead. AltGr, which types characters, comes with Ctrl or without
// Alt and is left alone; the table window routes its own Alt letters.
class AltLetterGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        if (key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
        const auto* w = qobject_cast<const QWidget*>(watched);
        return w != nullptr && qobject_cast<const QDialog*>(w->window()) != nullptr && TakesText(w);
    }
};

} // namespace

void UseWindowHabits() {
    const QString guardName = QStringLiteral("AltLetterGuard");
    if (qApp == nullptr ||
        qApp->findChild<QObject*>(guardName, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    // The style is made from the name of the one in use, which setStyle
    // then replaces.
    QApplication::setStyle(new HintPauseStyle(QApplication::style()->name()));
    auto* guard = new AltLetterGuard(qApp);
    guard->setObjectName(guardName);
    qApp->installEventFilter(guard);
}

} // namespace tw::gui
