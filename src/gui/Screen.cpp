/*
 * Converts the program's single-byte text and stored colours for Qt widgets, and sounds the beeps.
 * ColorForm brings the colours to a window: it walks the window's descendants, lets
 * TakesScreenColour choose, reads their Tag and paints through SetBackground. BeepError and
 * BeepWarning both end in SoundBeep, which a single shared listener can take over.
 */
#include "gui/Screen.h"

#include "deal/Codes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

namespace tw::gui {

namespace {
std::function<void(Beep)>& BeepListener() {
    static std::function<void(Beep)> listener;
    return listener;
}

void SoundBeep(Beep kind) {
    // Calling an empty std::function would throw. Without a listener both kinds give the same
    // system beep.
    if (BeepListener())
        BeepListener()(kind);
    else
        QApplication::beep();
}
} // namespace

QString ToQString(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes) {
        const char32_t u = UnicodeOf1252(c);
        // A 0 for a nonzero byte counts as no mapping, and the byte's own value is used.
        s.append(QChar(static_cast<char16_t>(u != 0 || c == 0 ? u : c)));
    }
    return s;
}

// Each UTF-16 unit gives one byte; a unit without a code becomes '?'.
std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        const int byte = Cp1252Of(ch.unicode());
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

TColor ScreenColour(const std::array<std::uint32_t, 4>& colours, int tag, TColor own) {
    return tag >= 0 && tag <= 3 ? colours[static_cast<std::size_t>(tag)] & 0xFFFFFF : own;
}

// A widget without the property counts as tag 0 and so follows the first colour.
int TagOf(const QWidget* w) {
    QVariant v = w->property("Tag");
    return v.isValid() ? v.toInt() : 0;
}

void SetTag(QWidget* w, int tag) {
    w->setProperty("Tag", tag);
}

void SetBackground(QWidget* w, TColor colour) {
    QPalette pal = w->palette();
    const QColor c = ToQColor(colour);
    // Item views fill their ground from Base, other widgets from Window.
    if (qobject_cast<QAbstractItemView*>(w))
        pal.setColor(QPalette::Base, c);
    else
        pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

namespace {
// The controls that take a screen colour: panels, group boxes (and radio
// groups), labels and list boxes; card pictures are none of these.
bool TakesScreenColour(QWidget* w) {
    if (qobject_cast<TMyCard*>(w)) return false;
    // A list box is also a scroll area, so this test must come before the refusal below.
    if (qobject_cast<QAbstractItemView*>(w)) return true;
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QLabel*>(w)) return true;
    if (qobject_cast<QAbstractScrollArea*>(w)) return false;
    return qobject_cast<QFrame*>(w) != nullptr && w->property("Panel").toBool();
}

TColor OwnColour(QWidget* w) {
    QVariant own = w->property("OwnColour");
    if (own.isValid()) return own.toUInt();
    const auto role = qobject_cast<QAbstractItemView*>(w) ? QPalette::Base : QPalette::Window;
    return FromQColor(w->palette().color(role));
}
} // namespace

void ColorForm(QWidget* window, const std::array<std::uint32_t, 4>& colours, bool refresh) {
    SetBackground(window, colours[0] & 0xFFFFFF);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!TakesScreenColour(w)) continue;
        const int tag = TagOf(w);
        // A tag outside 0 to 3 keeps a widget's colour as it is.
        if (tag >= 0 && tag <= 3) SetBackground(w, ScreenColour(colours, tag, OwnColour(w)));
    }
    if (refresh) window->repaint();
}

void BeepError() {
    SoundBeep(Beep::Asterisk);
}
void BeepWarning() {
    SoundBeep(Beep::Exclamation);
}
// Passing an empty function brings the system beep back.
void SetBeepListener(std::function<void(Beep)> listener) {
    BeepListener() = std::move(listener);
}

} // namespace tw::gui
