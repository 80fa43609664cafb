#pragma once
// A small bidding table for tests: four hands written as bridge players
// write them, a dealer and vulnerability, a convention card per side as
// code=value pairs, and the bidder over the deal.
#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/Hands.h"
#include "table/GameAuctionTable.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tw {
class DealState;
class GameState;
} // namespace tw

namespace bidtest {

using namespace tw;
using namespace tw::bidding;

inline Holding Ranks(const std::string& ranks) {
    Holding h = 0;
    for (char c : ranks)
        if (c != '-') h |= Holding{1} << RankOfChar(c);
    return h;
}

// A card list close to a standard American card: five-card majors, a
// strong 1NT, strong 2C, weak twos, gambling 3NT off.
inline std::vector<std::pair<std::string, std::string>> StandardCard() {
    return {{"GENS", "STANDA"}, {"ML15", "X"},      {"ML35", "X"},    {"ML14", "O"},
            {"ML34", "O"},      {"DML3", "X"},      {"CML3", "X"},    {"1NAL", "15"},
            {"1NAH", "17"},     {"2NL", "20"},      {"2NH", "21"},    {"3NL", "25"},
            {"3NH", "27"},      {"2CIS", "STRONG"}, {"2CHL", "22"},   {"2CHH", "40"},
            {"2DIS", "WEAK"},   {"2DHL", "5"},      {"2DHH", "11"},   {"2HIS", "WEAK"},
            {"2HHL", "5"},      {"2HHH", "11"},     {"2SIS", "WEAK"}, {"2SHL", "5"},
            {"2SHH", "11"},     {"2C2D", "2D WAI"}, {"NAMY", "O"},    {"VLPR", "X"},
            {"JACH", "X"}};
}

struct BidTable {
    // The state is the table's own; `deal` names the deal the bidder reads,
    // which is what the tests set up and look at, `game` the whole state.
    std::unique_ptr<GameState> state_;
    GameState& game;
    DealState& deal;
    // The bidder records its auctions at the table's side of the whole state,
    // so that a test sets the room, the alerts shown and the list there.
    table::GameAuctionTable auctionTable;
    Bidder b;

    BidTable();
    ~BidTable();

    // Replaces a side's card.
    void Card(int side, const std::vector<std::pair<std::string, std::string>>& items);
    // Sets (or adds) one item on both sides' cards.
    void Set(const std::string& code, const std::string& value);

    // A hand as "spades.hearts.diamonds.clubs", e.g. "AKQ2.KJ3.T98.432".
    void SetHand(int seat, const std::string& text);

    void SetVul(int vul);

    // Four hands North, East, South, West ("" for a hand made of the cards
    // the others leave, lowest first, dealt round the empty seats); starts
    // the auction. A hand of other than 13 cards or a card twice fails.
    void Deal(const std::array<std::string, 4>& hands, int dealer = North, int vul = 0);

    // A random deal of a seed, as holdings by seat and suit.
    static std::array<std::array<Holding, 4>, 4> RandomHoldings(unsigned seed);

    void DealHoldings(const std::array<std::array<Holding, 4>, 4>& holdings, int dealer, int vul);

    // The computer bids every seat to the end; the calls made.
    std::vector<int> BidToEnd();

    std::vector<int> Calls() const;

    // Makes one call for the seat to call as its user would.
    bool Make(int call);

    // The trace entry of the last evaluation of a call.
    RuleTrace LastTrace(int call) const;

    // The seat to call, a seat's hand, and the call the seat to call is to
    // make (the computer's choice after ChooseBid).
    Seat SeatToCall() const;
    THands& Hand(int seat);
    int Chosen() const;
};

} // namespace bidtest
