#pragma once
// What every window of the program does alike: hints appear half a second
// after the pointer comes to rest on a control, and an Alt chord never types
// its letter into a text field of a dialog.

namespace tw::gui {

// How long the pointer rests on a control before its hint appears.
inline constexpr int HintPauseMs = 500;

// Sets both habits for the whole program, once; later calls do nothing.
void UseWindowHabits();

} // namespace tw::gui
