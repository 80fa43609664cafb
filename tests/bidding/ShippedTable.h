#pragma once
// A table that bids seeded boards from the deal generator by the shipped
// convention cards (one per side) with the shipped alert texts.
#include "BidFixture.h"

#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bidtest {

// The convention values of a shipped card, as the program builds them.
std::vector<std::string> ShippedCardValues(const std::string& card);

// A position to bid from: the hands written out, the cards of the two
// sides, the dealer and vulnerability, and the calls made before it.
struct Position {
    const char* why;
    const char* ns;
    const char* ew;
    std::array<std::string, 4> hands; // North, East, South, West
    int dealer, vul;
    std::vector<int> calls;
};

// A position and the call expected there.
struct ExpectedCall {
    Position at;
    int call;
};

// A table of hands written out, bidding by two shipped cards: North-South
// `ns`, East-West `ew`.
struct CardTable : BidTable {
    explicit CardTable(const std::string& ns = "Std American",
                       const std::string& ew = "Two Over one");
    // The position's cards and hands, dealt, with no call made yet.
    explicit CardTable(const Position& p);
    // Makes the calls, then lets the computer choose the next one; `traced`
    // turns the rule trace on for the choice (the trace then holds only its
    // ratings).
    int ChooseAfter(const std::vector<int>& calls, bool traced = false);
};

// The computer's call at each position is the one expected there.
void ExpectCalls(std::span<const ExpectedCall> cases);

struct ShippedTable {
    test::ScriptedPrompts prompts;
    test::TempFolder temp;
    deal::ProgramFolder data{TRICKWORTH_DATA_DIR};
    deal::ProgramFolder scratch{temp.Path()};
    // The state is the table's own; `deal` names the deal the bidder reads,
    // which is what the tests set up and look at, `game` the whole state.
    std::unique_ptr<GameState> state_;
    GameState& game;
    DealState& deal;
    deal::TZKF file{scratch, prompts};
    deal::DealGenerator generator{game, file, prompts};
    table::GameAuctionTable auctionTable{game};
    Bidder b{deal, &auctionTable};

    explicit ShippedTable(const std::string& card) : ShippedTable(card, card) {}
    // North-South bid by `ns`, East-West by `ew`.
    ShippedTable(const std::string& ns, const std::string& ew);
    ~ShippedTable();

    struct Result {
        std::vector<int> calls;
        std::vector<int> meanings;
        std::vector<std::string> notes;
        int dealer = 0;
    };

    // Called after each choice, before the call is made (with the choice's
    // trace when Tracing is on).
    std::function<void(int call)> afterChoice;

    // Bids a board with every seat the computer's; `rotated` turns the deal
    // two seats round, the dealer with it (the sides, and so the
    // vulnerability, stay).
    Result Bid(int board, bool rotated = false);

    THands& Hand(int seat);
};

} // namespace bidtest
