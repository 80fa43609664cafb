#pragma once
// Hand files as a test writes them into a folder: the header the program
// writes, deals as another program writes them, and a file of boards set
// aside from "New Hands.zkf".
#include "deal/HandFile.h"
#include "support/OutsideChanges.h"

#include <string>
#include <vector>

namespace tw::test {

inline const std::string HandFileHeader =
    "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n";

// Deals first..last, without tables, after `header`.
inline std::string DealsText(const std::string& header, int first, int last) {
    std::string text = header;
    for (int n = first; n <= last; ++n)
        text += OtherDealText(n);
    return text;
}

// A file of boards set aside from "New Hands.zkf", as the program writes it.
inline std::string SetAsideText(int first, int last) {
    return DealsText(HandFileHeader + deal::SetAsideLine(deal::NewHandsFileName) + "\r\n", first,
                     last);
}

// Lines (the prompts shown, say) one under the other.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

} // namespace tw::test
