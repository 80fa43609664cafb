#pragma once
// The window's edge: texts from the program's bytes, the four screen colours
// of the preferences and the refused-input beeps (PrintJob.h says where a
// print goes).
#include "gui/MyCard.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tw::gui {

// Windows-1252 bytes as a Qt text, and back (characters outside the code
// page become "?").
QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text);

// The screen colour of a control's Tag: 0 "Main Background", 1 "Main
// Foreground", 2 "2nd Background", 3 "2nd Foreground"; a Tag above 3 keeps
// the control's own colour.
TColor ScreenColour(const std::array<std::uint32_t, 4>& colours, int tag, TColor own);

// The Tag of a control (0 when none was given).
int TagOf(const QWidget* w);
void SetTag(QWidget* w, int tag);

// Colours the window in screen colour 0, and every panel, group box, label
// and list box in the colour of its Tag; text colours stay. With `refresh`
// the window is repainted at once.
void ColorForm(QWidget* window, const std::array<std::uint32_t, 4>& colours, bool refresh);
// The background of one control.
void SetBackground(QWidget* w, TColor colour);

// The refused-input sounds: the asterisk for a refused call, click or key,
// the exclamation for a card typed or entered that may not be played.
enum class Beep { Asterisk, Exclamation };
void BeepError();
void BeepWarning();
// Where the beeps go; by default the system's sound. Tests listen here.
void SetBeepListener(std::function<void(Beep)> listener);

} // namespace tw::gui
