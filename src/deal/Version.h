#pragma once
namespace tw {
// The program's name and version as shown in captions and the about window.
const char* ProgramName();
const char* ProgramVersion();
} // namespace tw
