#pragma once
// Small card fixtures written in the file's fixed columns.
#include <cstdio>
#include <string>

namespace tw::test {

// One card line: half letter, top, left, width, height, kind, font size,
// style, slot, colour, decoration, mark, code (padded with "_") and text.
inline std::string CardLineText(int top, int left, char kind, char mark, const std::string& code,
                                const std::string& text, char style = '0', int size = 9) {
    char buffer[64];
    std::string padded = code.substr(0, 4);
    padded.resize(4, '_');
    std::snprintf(buffer, sizeof buffer, "%c%4d%4d%4d%4d%c%2d%c1a0%c%s", left >= 480 ? 'R' : 'L',
                  top, left, 80, 14, kind, size, style, mark, padded.c_str());
    return buffer + text;
}

// The options line and the name line every card starts with.
inline std::string CardHead(const std::string& name = "Test card") {
    return "L   0   0   0   0O 000a0O....\r\n" + CardLineText(4, 10, 'A', 'O', "NAME", name) +
           "\r\n";
}

} // namespace tw::test
