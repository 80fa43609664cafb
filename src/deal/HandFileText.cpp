// The hand file's shared text rules that HandFileText.h does not hold
// inline: a deal block's tables, and the list of boards and tables a
// message names.
#include "deal/HandFileText.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::deal {

namespace handfile {

// The tables of a deal's block, each from its Table line on.
std::vector<std::vector<std::string>> TablesOf(const std::vector<std::string>& block) {
    std::vector<std::vector<std::string>> tables;
    for (const auto& line : block) {
        const std::string_view cur = SkipBlanks(line);
        if (cur.size() >= 6 && SameText(cur.substr(0, 6), "TABLE:")) tables.emplace_back();
        if (!tables.empty()) tables.back().push_back(line);
    }
    return tables;
}

// What was written back, in a line: the boards as runs of numbers ("board
// 4", "boards 4 and 7", "boards 28 to 35 and 40", or, past four of them,
// "23 boards from 3 to 90"), and the tables written into boards the file
// held ("a table of board 12", "2 tables of board 14", "12 tables").
std::string WrittenBackList(std::vector<std::pair<int, int>> back) {
    std::sort(back.begin(), back.end());
    std::vector<std::pair<int, int>> runs;
    int boards = 0, tables = 0;
    std::vector<int> tableBoards;
    for (const auto& [n, k] : back) {
        if (k > 0) {
            tables += k;
            tableBoards.push_back(n);
            continue;
        }
        ++boards;
        if (!runs.empty() && runs.back().second + 1 == n)
            runs.back().second = n;
        else
            runs.emplace_back(n, n);
    }
    std::vector<std::string> items;
    for (const auto& [first, last] : runs) {
        items.push_back(std::to_string(first));
        if (last == first + 1) items.push_back(std::to_string(last));
        if (last > first + 1) items.back() += " to " + std::to_string(last);
    }
    std::string text;
    if (items.size() > 4) {
        text = std::to_string(boards) + " boards from " + std::to_string(runs.front().first) +
               " to " + std::to_string(runs.back().second);
    } else if (!items.empty()) {
        text = boards == 1 ? "board " : "boards ";
        for (std::size_t i = 0; i < items.size(); ++i)
            text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    if (tables > 0) {
        if (!text.empty()) text += text.find(" and ") == std::string::npos ? " and " : ", and ";
        text += tables == 1 ? std::string("a table") : std::to_string(tables) + " tables";
        if (tableBoards.size() == 1) text += " of board " + std::to_string(tableBoards[0]);
    }
    return text;
}

} // namespace handfile

} // namespace tw::deal
