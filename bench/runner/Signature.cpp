// trickworth-bench signature [--check FILE | --record FILE]
//
// The behaviour signature: a fixed set of boards dealt from their numbers,
// bid and played through the table by the computer at every seat with the
// shipped convention cards, at thinking level 4 on a clock that moves a fixed
// step on every reading, with IMP scoring so that every board is played in
// both rooms (each card then bids for both sides). Prints one number, a hash
// of every call and every card of every table recorded, and the time it took.
// The same program gives the same number on any machine at any load; a change
// in what the computer bids or plays changes it.
//
// --check FILE compares the number with the one recorded in FILE (exit code
// 1 when they differ); --record FILE writes the number into FILE.
#include "Commands.h"
#include "Headless.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

// The boards of the signature: each run of boards with its two cards.
struct SignatureRun {
    const char* NorthSouth;
    const char* EastWest;
    int First, Last;
};

constexpr SignatureRun SignatureRuns[] = {
    {"Std American", "Two Over one", 1, 12},
    {"Precision", "Std American", 13, 18},
    {"Two Over one", "Precision", 19, 24},
};

constexpr int SignatureLevel = 4;

// FNV-1a, 32 bits: a short number to write in a commit message.
class Fnv {
public:
    void Add(std::string_view text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 16777619u;
        }
        hash_ ^= 0xFF; // ends the field, so that "1C","1D" differs from "1C1","D"
        hash_ *= 16777619u;
    }
    std::uint32_t Value() const { return hash_; }

private:
    std::uint32_t hash_ = 2166136261u;
};

// The call of a Bids token ("1C", "1C(!)"); the card of a play token ("SA",
// "SA+", "SA-").
std::string CallOf(const std::string& token) {
    return token.substr(0, token.find('('));
}
std::string CardOf(const std::string& token) {
    std::string card = token;
    while (!card.empty() && (card.back() == '+' || card.back() == '-' || card.back() == ' '))
        card.pop_back();
    return card;
}

struct Totals {
    int Boards = 0, Tables = 0, Calls = 0, Cards = 0;
};

// Plays one run of boards and adds every table of them to the hash.
void PlayRun(const SignatureRun& run, Fnv& hash, Totals& totals) {
    TableSettings settings;
    settings.NorthSouthCard = run.NorthSouth;
    settings.EastWestCard = run.EastWest;
    settings.Level = SignatureLevel;
    settings.ScoringMethod = 0;
    TickingClock clock(1);
    HeadlessTable table(settings, clock);
    table.handFile->DealNumber = run.First - 1;
    for (int board = run.First; board <= run.Last; ++board)
        table.PlayNextBoard();
    if (table.prompts.Errors) throw std::runtime_error("the table reported an error");

    deal::TZKF& file = *table.handFile;
    for (int board = run.First; board <= run.Last; ++board) {
        if (!file.ReadDeal(board))
            throw std::runtime_error("board " + std::to_string(board) + " not recorded");
        ++totals.Boards;
        hash.Add("board " + std::to_string(board));
        for (int t = 1; t <= file.TableCount(); ++t) {
            file.ReadTable(t);
            ++totals.Tables;
            hash.Add("table");
            for (const std::string& token : file.Bids) {
                hash.Add(CallOf(token));
                ++totals.Calls;
            }
            hash.Add("play");
            for (const std::string& token : file.PlayTokens) {
                const std::string card = CardOf(token);
                if (card.empty() || card == "..") continue;
                hash.Add(card);
                ++totals.Cards;
            }
        }
    }
}

std::uint32_t ReadRecorded(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        return static_cast<std::uint32_t>(std::stoul(word));
    }
    throw std::runtime_error("no signature recorded in " + path);
}

int RunSignature(const std::vector<std::string>& args) {
    std::string check, record;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check" && i + 1 < args.size())
            check = args[++i];
        else if (args[i] == "--record" && i + 1 < args.size())
            record = args[++i];
        else
            throw std::invalid_argument("unknown argument " + args[i]);
    }

    const auto start = std::chrono::steady_clock::now();
    Fnv hash;
    Totals totals;
    for (const SignatureRun& run : SignatureRuns)
        PlayRun(run, hash, totals);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::uint32_t signature = hash.Value();
    std::printf("Signature: %u\n", signature);
    std::printf("%d boards, %d tables, %d calls, %d cards, level %d, %.2f s\n", totals.Boards,
                totals.Tables, totals.Calls, totals.Cards, SignatureLevel, seconds);

    if (!record.empty()) {
        std::ofstream out(record, std::ios::trunc);
        out << "# The behaviour signature (trickworth-bench signature); re-record with make "
               "signature\n"
            << signature << "\n";
        if (!out) throw std::runtime_error("cannot write " + record);
        std::printf("recorded in %s\n", record.c_str());
    }
    if (!check.empty()) {
        const std::uint32_t recorded = ReadRecorded(check);
        if (recorded != signature) {
            std::printf("the signature recorded in %s is %u: the computer's calls or cards have "
                        "changed. When that is meant, re-record it with `make signature` and say "
                        "\"Signature: %u\" in the commit message.\n",
                        check.c_str(), recorded, signature);
            return 1;
        }
        std::printf("as recorded\n");
    }
    return 0;
}

RegisterCommand signature("signature", "signature [--check FILE | --record FILE]", RunSignature);

} // namespace
} // namespace tw::bench
