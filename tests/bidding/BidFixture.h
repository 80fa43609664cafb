#pragma once
// A small bidding table for tests: four hands written as bridge players
// write them, a dealer and vulnerability, a convention card per side as
// code=value pairs, and the bidder over the game state.
#include "bidding/Bidder.h"
#include "deal/GameState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    GameState gs;
    Bidder b{gs};

    BidTable() {
        for (int n = 1; n <= 156; ++n)
            gs.Alerts.push_back({n, "Alert " + std::to_string(n)});
        Card(NorthSouth, StandardCard());
        Card(EastWest, StandardCard());
        for (int s = 0; s < 4; ++s)
            gs.Hands[s].Init(s);
    }

    // Replaces a side's card.
    void Card(int side, const std::vector<std::pair<std::string, std::string>>& items) {
        gs.SideConventions[side].Clear();
        for (const auto& [code, value] : items)
            gs.SideConventions[side].Add(code, value);
    }
    // Sets (or adds) one item on both sides' cards.
    void Set(const std::string& code, const std::string& value) {
        for (int side : {1, 2}) {
            std::vector<std::string> lines;
            for (const auto& l : gs.SideConventions[side].Lines())
                if (l.rfind(code + "=", 0) != 0) lines.push_back(l);
            lines.insert(lines.begin(), code + "=" + value);
            gs.SideConventions[side].Assign(lines);
        }
    }

    // A hand as "spades.hearts.diamonds.clubs", e.g. "AKQ2.KJ3.T98.432".
    void SetHand(int seat, const std::string& text) {
        std::stringstream in(text);
        std::string part;
        int suit = 3;
        THands& h = gs.Hands[seat];
        while (std::getline(in, part, '.') && suit >= 0) {
            h.Suits[suit].Cards = h.Suits[suit].DealtCards = Ranks(part);
            h.Suits[suit].SmallCards = 0;
            --suit;
        }
        h.Evaluate();
    }

    void SetVul(int vul) {
        b.SetDeal(b.DealDealer, vul);
        const bool ns = vul == 1 || vul == 3, ew = vul == 2 || vul == 3;
        gs.RelativeVul[NorthSouth] = ns == ew ? 1 : ns ? 2 : 0;
        gs.RelativeVul[EastWest] = ns == ew ? 1 : ew ? 2 : 0;
    }

    // Four hands North, East, South, West ("" for a hand made of the cards
    // the others leave, lowest first, dealt round the empty seats); starts
    // the auction. A hand of other than 13 cards or a card twice fails.
    void Deal(const std::array<std::string, 4>& hands, int dealer = North, int vul = 0) {
        std::array<std::array<Holding, 4>, 4> holdings{};
        Holding used[4] = {0, 0, 0, 0};
        std::vector<int> empty;
        for (int seat = 0; seat < 4; ++seat) {
            if (hands[seat].empty()) {
                empty.push_back(seat);
                continue;
            }
            std::stringstream in(hands[seat]);
            std::string part;
            for (int suit = 3; suit >= 0 && std::getline(in, part, '.'); --suit) {
                holdings[seat][suit] = Ranks(part);
                if (used[suit] & holdings[seat][suit])
                    throw std::invalid_argument("card twice: " + hands[seat]);
                used[suit] |= holdings[seat][suit];
            }
        }
        std::size_t next = 0;
        for (int suit = 0; suit < 4; ++suit)
            for (int r = 2; r <= 14; ++r)
                if (!(used[suit] >> r & 1u)) {
                    // Fill the empty seats in turn, skipping full ones.
                    for (std::size_t k = 0; k < empty.size(); ++k) {
                        const int seat = empty[(next + k) % empty.size()];
                        int n = 0;
                        for (int s2 = 0; s2 < 4; ++s2)
                            n += std::popcount(holdings[seat][s2]);
                        if (n < 13) {
                            holdings[seat][suit] |= Holding{1} << r;
                            next = (next + k + 1) % empty.size();
                            break;
                        }
                    }
                }
        for (int seat = 0; seat < 4; ++seat) {
            int n = 0;
            for (int s2 = 0; s2 < 4; ++s2)
                n += std::popcount(holdings[seat][s2]);
            if (n != 13)
                throw std::invalid_argument("hand of " + std::to_string(n) + " cards at seat " +
                                            std::to_string(seat));
        }
        DealHoldings(holdings, dealer, vul);
    }

    // A random deal of a seed, as holdings by seat and suit.
    static std::array<std::array<Holding, 4>, 4> RandomHoldings(unsigned seed) {
        std::array<int, 52> deck{};
        for (int i = 0; i < 52; ++i)
            deck[i] = i;
        std::mt19937 rng(seed);
        std::shuffle(deck.begin(), deck.end(), rng);
        std::array<std::array<Holding, 4>, 4> out{};
        for (int i = 0; i < 52; ++i)
            out[i / 13][deck[i] / 13] |= Holding{1} << (deck[i] % 13 + 2);
        return out;
    }

    void DealHoldings(const std::array<std::array<Holding, 4>, 4>& holdings, int dealer, int vul) {
        for (int seat = 0; seat < 4; ++seat) {
            THands& h = gs.Hands[seat];
            for (int s = 0; s < 4; ++s) {
                h.Suits[s].Cards = h.Suits[s].DealtCards = holdings[seat][s];
                h.Suits[s].SmallCards = 0;
            }
            h.Evaluate();
        }
        b.SetDeal(dealer, vul);
        SetVul(vul);
        b.StartBidding();
    }

    // The computer bids every seat to the end; the calls made.
    std::vector<int> BidToEnd() {
        for (auto& h : gs.Hands)
            h.HumanControlled = false;
        int guard = 0;
        while (!b.AuctionOver() && guard++ < 400) {
            b.ChooseBid();
            if (!b.MakeCall()) break;
        }
        return Calls();
    }

    std::vector<int> Calls() const {
        std::vector<int> calls;
        for (const auto& c : gs.Auction)
            calls.push_back(std::stoi(c));
        return calls;
    }

    // Makes one call for the seat to call as its user would.
    bool Make(int call) {
        gs.CallToMake = static_cast<CallCode>(call);
        return b.MakeCall();
    }

    // The trace entry of the last evaluation of a call.
    RuleTrace LastTrace(int call) const {
        for (auto it = b.Trace.rbegin(); it != b.Trace.rend(); ++it)
            if (it->call == call) return *it;
        return {};
    }
};

} // namespace bidtest
