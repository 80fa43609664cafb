/*
 * Sets up a bridge deal for tests and drives the bidder through its auction. Deal turns text hands
 * into rank masks by seat and suit, the form RandomHoldings also returns, and DealHoldings writes
 * such masks into the shared deal and starts the auction. From there BidToEnd lets the bidder
 * choose, or Make enters a given call. Results are read back from the same deal and from the
 * bidder's trace.
 */
#include "BidFixture.h"

#include "deal/GameState.h"

#include <algorithm>
#include <bit>
#include <random>
#include <sstream>
#include <stdexcept>

namespace bidtest {

// Members initialise in declaration order, so state_ exists before game and deal bind to it and
// before b receives the deal.
BidTable::BidTable()
    : state_(std::make_unique<GameState>()), game(*state_), deal(*state_), auctionTable(game),
      b(deal, &auctionTable) {
    for (int n = 1; n <= 156; ++n)
        deal.Alerts.push_back({n, "Alert " + std::to_string(n)});
    Card(NorthSouth, StandardCard());
    Card(EastWest, StandardCard());
    for (int s = 0; s < 4; ++s)
        deal.Hands[s].Init(s);
}

BidTable::~BidTable() = default;

void BidTable::Card(int side, const std::vector<std::pair<std::string, std::string>>& items) {
    deal.SideConventions[side].Clear();
    for (const auto& [code, value] : items)
        deal.SideConventions[side].Add(code, value);
}

void BidTable::Set(const std::string& code, const std::string& value) {
    for (int side : {1, 2}) {
        std::vector<std::string> lines;
        // The match includes the equals sign, so setting 1NA would leave 1NAL=15 alone.
        for (const auto& l : deal.SideConventions[side].Lines())
            if (l.rfind(code + "=", 0) != 0) lines.push_back(l);
        lines.insert(lines.begin(), code + "=" + value);
        deal.SideConventions[side].Assign(lines);
    }
}

void BidTable::SetHand(int seat, const std::string& text) {
    std::stringstream in(text);
    std::string part;
    int suit = 3;
    THands& h = deal.Hands[seat];
    // A suit without a part keeps its old cards. As getline yields nothing after a final dot, a
    // void in clubs has to be written as '-'.
    while (std::getline(in, part, '.') && suit >= 0) {
        h.Suits[suit].Cards = h.Suits[suit].DealtCards = Ranks(part);
        h.Suits[suit].SmallCards = 0;
        --suit;
    }
    h.Evaluate();
}

void BidTable::SetVul(int vul) {
    b.SetDeal(b.DealDealer, vul);
    const bool ns = vul == 1 || vul == 3, ew = vul == 2 || vul == 3;
    // 1 means equal vulnerability, 2 that only this side is vulnerable, 0 that only the other is:
    // vul 1 gives North-South 2 and East-West 0.
    deal.RelativeVul[NorthSouth] = ns == ew ? 1 : ns ? 2 : 0;
    deal.RelativeVul[EastWest] = ns == ew ? 1 : ew ? 2 : 0;
}

void BidTable::Deal(const std::array<std::string, 4>& hands, int dealer, int vul) {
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
            // Catches a card held by two hands. A rank repeated within one suit collapses into one
            // bit, so it surfaces in the count of 13 below.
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
                    // With East and West empty, the lowest free club goes to East and the next
                    // free card to West. With no empty seat this line is not reached, so the
                    // modulo never divides by zero.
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

std::array<std::array<Holding, 4>, 4> BidTable::RandomHoldings(unsigned seed) {
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    std::mt19937 rng(seed);
    // The standard does not fix how shuffle uses the generator, so a seed may give other deals
    // under another standard library.
    std::shuffle(deck.begin(), deck.end(), rng);
    std::array<std::array<Holding, 4>, 4> out{};
    // Card 51 is suit 51 / 13 = 3 and rank 51 % 13 + 2 = 14.
    for (int i = 0; i < 52; ++i)
        out[i / 13][deck[i] / 13] |= Holding{1} << (deck[i] % 13 + 2);
    return out;
}

void BidTable::DealHoldings(const std::array<std::array<Holding, 4>, 4>& holdings, int dealer,
                            int vul) {
    for (int seat = 0; seat < 4; ++seat) {
        THands& h = deal.Hands[seat];
        for (int s = 0; s < 4; ++s) {
            h.Suits[s].Cards = h.Suits[s].DealtCards = holdings[seat][s];
            h.Suits[s].SmallCards = 0;
        }
        h.Evaluate();
    }
    b.SetDeal(dealer, vul);
    // Follows SetDeal because SetVul passes b.DealDealer on again; it also fills RelativeVul
    // before the bidding starts.
    SetVul(vul);
    b.StartBidding();
}

std::vector<int> BidTable::BidToEnd() {
    for (auto& h : deal.Hands)
        h.HumanControlled = false;
    int guard = 0;
    // The longest legal auction has 319 calls, so the guard of 400 only stops a runaway loop.
    while (!b.AuctionOver() && guard++ < 400) {
        b.ChooseBid();
        if (!b.MakeCall()) break;
    }
    return Calls();
}

std::vector<int> BidTable::Calls() const {
    std::vector<int> calls;
    for (const auto& c : deal.Auction)
        calls.push_back(std::stoi(c));
    return calls;
}

bool BidTable::Make(int call) {
    deal.CallToMake = static_cast<CallCode>(call);
    return b.MakeCall();
}

RuleTrace BidTable::LastTrace(int call) const {
    // Searches backwards for the newest entry; a call without one gives a value-initialised trace.
    for (auto it = b.Trace.rbegin(); it != b.Trace.rend(); ++it)
        if (it->call == call) return *it;
    return {};
}

Seat BidTable::SeatToCall() const {
    return deal.CurrentSeat;
}

THands& BidTable::Hand(int seat) {
    // Edits through this reference change the deal directly, without the Evaluate that SetHand
    // runs.
    return deal.Hands[seat];
}

int BidTable::Chosen() const {
    return deal.CallToMake;
}

} // namespace bidtest
