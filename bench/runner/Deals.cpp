// trickworth-bench deals FIRST LAST [--pattern FILE] [--out FILE]: prints the
// deals of boards FIRST to LAST as a hand file (its header, then a deal block
// per board), random or to a practice pattern read from a small text file.
// --out writes the hand file to FILE instead and reads every deal back (exit
// code 1 when one does not read). Lines of the pattern file:
//
//   # a comment
//   north hcp 15 17          (a seat's high-card points, least and most)
//   north balanced
//   north spades 5 13        (a suit's least and most cards: clubs .. spades)
//   dealer south             (or "dealer moving")
//   mix yes                  (about half the deals ignore the pattern)
#include "Commands.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "scoring/BoardResults.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw::bench {

namespace {

class StderrPrompts : public Prompts {
public:
    void Message(const std::string& text, MessageKind) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    bool AskYesNo(const std::string& text) override {
        Message(text, MessageKind::Plain);
        return false;
    }
    bool AskOkCancel(const std::string& text) override { return AskYesNo(text); }
};

// Counts the faults a hand file reports while it is read back.
class CountingPrompts : public StderrPrompts {
public:
    int Faults = 0;
    void Message(const std::string& text, MessageKind kind) override {
        ++Faults;
        StderrPrompts::Message(text, kind);
    }
};

int IndexOf(const std::string& word, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names) {
        if (word == n) return i;
        ++i;
    }
    return -1;
}

std::string Count(const std::string& text, const std::string& where) {
    int value = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0 || value > 99)
        throw std::runtime_error(where + ": \"" + text + "\" is not a count of 0 to 99");
    return text;
}

deal::TPracticePattern ReadPattern(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the pattern file " + path);
    deal::TPracticePattern pattern;
    deal::SetPracticeDefaults(pattern);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            for (char& c : word)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            w.push_back(word);
        }
        if (w.empty()) continue;
        std::string where = path + " line " + std::to_string(number);
        int seat = IndexOf(w[0], {"north", "east", "south", "west"});
        if (seat >= 0 && w.size() == 4 && w[1] == "hcp") {
            pattern.HcpMin[seat] = Count(w[2], where);
            pattern.HcpMax[seat] = Count(w[3], where);
        } else if (seat >= 0 && w.size() == 2 && w[1] == "balanced") {
            pattern.Balanced[seat] = 1;
        } else if (int suit = w.size() == 4
                                  ? IndexOf(w[1], {"clubs", "diamonds", "hearts", "spades"})
                                  : -1;
                   seat >= 0 && suit >= 0) {
            pattern.SuitMin[seat][suit] = Count(w[2], where);
            pattern.SuitMax[seat][suit] = Count(w[3], where);
        } else if (w[0] == "dealer" && w.size() == 2) {
            int d = IndexOf(w[1], {"moving", "north", "east", "south", "west"});
            if (d < 0) throw std::runtime_error(where + ": dealer is moving, north .. west");
            pattern.DealerChoice = static_cast<std::uint8_t>(d);
        } else if (w[0] == "mix" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
            pattern.MixRandom = w[1] == "yes";
        } else {
            throw std::runtime_error(where + ": not understood");
        }
    }
    return pattern;
}

// Records the two tables of an IMP board on the current deal: 3NT by South
// at the player's table, 4S by North in the second room; every card is
// played, each seat's cards from the top down.
void WritePlayedTables(deal::TZKF& file, const std::string& player) {
    for (int room = 0; room < 2; ++room) {
        for (int seat = 0; seat < 4; ++seat) {
            const std::string letter(SeatLetters[seat]);
            file.Players[seat] = room == 1         ? "Closed - " + letter
                                 : (seat % 2 == 0) ? player
                                                   : "Vorn 3 " + letter;
        }
        file.BidSystem[NorthSouth] = room == 0 ? "Std American" : "Two Over one";
        file.BidSystem[EastWest] = room == 0 ? "Two Over one" : "Std American";
        file.Bids = room == 0 ? std::vector<std::string>{"1C", "P",  "1H", "P", "2N",
                                                         "P",  "3N", "P",  "P", "P"}
                              : std::vector<std::string>{"1S", "P", "2S", "P", "4S", "P", "P", "P"};
        file.Remarks.clear();
        file.Contract = room == 0 ? "3N    " : "4S    ";
        file.Declarer = room == 0 ? South : North;
        file.TricksNS = 9 + room;
        file.ScoreNS = room == 0 ? 400 : 420;
        file.PlayTokens.clear();
        SeatArray<std::vector<std::string>> cards;
        for (int seat = 0; seat < 4; ++seat)
            for (int suit = Spades; suit >= Clubs; --suit)
                for (int rank = Ace; rank >= 2; --rank)
                    if (file.Holdings[seat][suit] >> rank & 1u)
                        cards[seat].push_back(CardText(MakeCard(suit, rank)));
        for (std::size_t trick = 0; trick < 13; ++trick)
            for (int k = 1; k <= 4; ++k) {
                const int seat = (file.Declarer + k) & 3;
                std::string token = trick < cards[seat].size() ? cards[seat][trick] : "..";
                if (k == 4) token += "+";
                file.PlayTokens.push_back(token);
            }
        file.WriteTable();
        scoring::ComputeBoardResults(file);
    }
}

std::uint32_t Board(const std::string& text) {
    std::uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value == 0)
        throw std::runtime_error("\"" + text + "\" is not a board number");
    return value;
}

int RunDeals(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    std::string patternFile, outName, played;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pattern" && i + 1 < args.size())
            patternFile = args[++i];
        else if (args[i] == "--played" && i + 1 < args.size())
            played = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size())
            outName = args[++i];
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 2)
        throw std::runtime_error(
            "usage: deals FIRST LAST [--pattern FILE] [--played NAME] [--out FILE]");
    std::uint32_t first = Board(plain[0]), last = Board(plain[1]);
    if (last < first || last > 2147483647u)
        throw std::runtime_error("LAST must lie from FIRST to 2147483647");

    StderrPrompts prompts;
    GameState state;
    if (!patternFile.empty()) {
        state.Options.PracticePattern = ReadPattern(patternFile);
        state.Options.ProgramMode = 1;
    }
    // The deals are made in memory only; nothing is written to any folder.
    deal::ProgramFolder folder(std::filesystem::temp_directory_path());
    deal::TZKF file(folder, prompts);
    deal::DealGenerator generator(state, file, prompts);
    std::FILE* sink = stdout;
    if (!outName.empty() && !(sink = std::fopen(outName.c_str(), "wb")))
        throw std::runtime_error("cannot write " + outName);
    // Lines as the hand-file writer ends them; the header once, first.
    std::string out;
    file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    const int headerLines = file.Count();
    for (int i = 0; i < headerLines; ++i)
        (out += file.Line(i)) += "\r\n";
    int status = 0;
    for (std::uint32_t board = first;; ++board) {
        file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
        file.DealNumber = static_cast<std::int32_t>(board);
        file.HandSeed.clear();
        if (!generator.GenerateBoardDeal()) {
            std::fprintf(stderr, "board %u: %s\n", board, deal::PatternTooRestrictiveMessage);
            status = 1;
            break;
        }
        file.WriteDeal();
        if (!played.empty()) WritePlayedTables(file, played);
        for (int i = headerLines; i < file.Count(); ++i)
            (out += file.Line(i)) += "\r\n";
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), sink);
            out.clear();
        }
        if (board == last) break;
    }
    std::fwrite(out.data(), 1, out.size(), sink);
    if (sink == stdout) return status;
    if (std::fclose(sink) != 0) throw std::runtime_error("cannot write " + outName);
    if (status != 0) return status;

    // Read every deal back as the program reads a hand file.
    std::ifstream in(outName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    CountingPrompts readPrompts;
    deal::TZKF readBack(folder, readPrompts);
    if (!readBack.OpenText(std::filesystem::path(outName).filename().string(), bytes.str()))
        throw std::runtime_error(outName + " does not open as a hand file");
    std::uint32_t read = 0;
    for (std::uint32_t board = first; board <= last; ++board)
        if (readBack.ReadDeal(static_cast<int>(board))) ++read;
    std::printf("%u deals written to %s, %u read back, %d faults\n", last - first + 1,
                outName.c_str(), read, readPrompts.Faults);
    return read == last - first + 1 && readPrompts.Faults == 0 ? 0 : 1;
}

RegisterCommand
    deals("deals",
          "deals FIRST LAST [--pattern FILE] [--played NAME] [--out FILE]   the deals of boards "
          "FIRST..LAST",
          RunDeals);

} // namespace

} // namespace tw::bench
