#pragma once
// Hand files with played tables, written as text, for the score book's tests:
// one fixed deal repeated under any board number (or its hands turned round
// the table), and tables with their players, auction, remarks, contract,
// result and play.
#include <string>
#include <vector>

namespace tw::test {

// North: S:AKQ2 H:JT9 D:876 C:543   East: S:J98 H:AK2 D:AKQ C:9876
// South: S:T76 H:876 D:JT9 C:AKQ2   West: S:543 H:Q543 D:5432 C:JT
// With `turns`, another deal: the same four hands, each passed that many
// seats on round the table (once: North's to East, East's to South, ...).
inline std::string BookDeal(int number, const std::string& dealer = "N",
                            const std::string& vul = "NONE", int turns = 0) {
    static const char* const hands[] = {"S:AKQ2 H:JT9 D:876 C:543", "S:J98 H:AK2 D:AKQ C:9876",
                                        "S:T76 H:876 D:JT9 C:AKQ2", "S:543 H:Q543 D:5432 C:JT"};
    std::string text =
        "DEAL: " + std::to_string(number) + "\nDEALER: " + dealer + "\nVULN: " + vul + "\nCARDS: ";
    for (int seat = 0; seat < 4; ++seat)
        text += std::string(seat == 0 ? "" : "       ") + "NESW"[seat] + ": " +
                hands[(seat + 4 - turns % 4) % 4] + "\n";
    return text;
}

inline std::string BookDealTurned(int number) {
    return BookDeal(number, "N", "NONE", 1);
}

struct BookTable {
    std::vector<std::string> players{"N1", "E1", "S1", "W1"}; // North, East, South, West
    std::string contract = "4S by N";
    std::string tricks = "NS 10";
    int score = 620;
    std::vector<std::string> bids{"1S(!)", "P", "2S(!)", "P", "4S", "P", "P", "P"};
    std::vector<std::string> remarks{"Rem: (1) Five spades", "Rem: (2) Three trumps"};
    // Declarer North: each trick from East round to North.
    std::vector<std::string> play{"AH-", "6H", "3H", "9H", "KH-", "7H",
                                  "4H",  "TH", "2H", "8H", "QH-", "JH"};
    std::string results; // extra records, e.g. "IMPS: NS: 3.00\n"
};

inline std::string BookTableText(int number, const BookTable& t) {
    std::string text = "Table: " + std::to_string(number) + "\n";
    static const char* seats = "NESW";
    bool first = true;
    for (int s = 0; s < 4; ++s) {
        if (t.players[s].empty()) continue;
        text +=
            std::string(first ? "Players: " : "         ") + seats[s] + ": " + t.players[s] + "\n";
        first = false;
    }
    for (std::size_t i = 0; i < t.bids.size(); i += 4) {
        text += i == 0 ? "Bids: " : "      ";
        for (std::size_t j = i; j < i + 4 && j < t.bids.size(); ++j)
            text += t.bids[j] + "   ";
        text += "\n";
    }
    for (const auto& r : t.remarks)
        text += r + "\n";
    text += "Contract: " + t.contract + "\nTricks: " + t.tricks + "\nScore: NS " +
            std::to_string(t.score) + "\n";
    text += t.results;
    if (!t.play.empty()) {
        text += "Play: E      S      W      N\n";
        for (std::size_t i = 0; i < t.play.size(); i += 4) {
            text += "      ";
            for (std::size_t j = i; j < i + 4 && j < t.play.size(); ++j)
                text += t.play[j] + "    ";
            text += "\n";
        }
    }
    return text;
}

inline std::string BookFileHeader(const std::string& scoring = "IMP",
                                  const std::string& event = "Club Night") {
    return "Doctype: ZKF 1.1\nEvent: " + event + "\nScoring: " + scoring + "\n";
}

// A table of the default auction and play with its own players and result.
inline BookTable PlayedTable(std::vector<std::string> players, std::string contract,
                             std::string tricks, int score) {
    BookTable t;
    t.players = std::move(players);
    t.contract = std::move(contract);
    t.tricks = std::move(tricks);
    t.score = score;
    return t;
}

// A passed-out table: no play.
inline BookTable PassedOutTable(std::vector<std::string> players) {
    BookTable t;
    t.players = std::move(players);
    t.contract = "PASS";
    t.tricks = "NS 0";
    t.score = 0;
    t.bids = {"P", "P", "P", "P"};
    t.remarks = {};
    t.play = {};
    return t;
}

} // namespace tw::test
