// Seeded boards bid by the shipped cards, Std American against Two Over one
// as well as each card against itself: opener's second call is always
// explained, never leaves the deciding pass to a rater that had nothing to
// offer, and never drops responder's forcing new suit.
#include "ShippedTable.h"

#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bidtest;

struct CardPair {
    std::string ns, ew;
};

void PrintTo(const CardPair& p, std::ostream* os) {
    *os << p.ns << " v " << p.ew;
}

// One call of a seeded board with what its choice showed.
struct Call {
    int call = 2;
    int meaning = 28;
    int partnerMeaning = 26;
    bool toRebidRaters = false; // the bids went to the opener's-rebid raters
    bool allBidsUndefined = false;
};

struct SweepTable : ShippedTable {
    explicit SweepTable(const CardPair& cards) : ShippedTable(cards.ns, cards.ew) {
        b.Tracing = true;
        afterChoice = [this](int call) {
            Call c;
            c.call = call;
            c.partnerMeaning = b.PartnerMeaning;
            bool anyBid = false;
            c.allBidsUndefined = true;
            for (const RuleTrace& t : b.Trace) {
                if (t.call < 3) continue;
                anyBid = true;
                if (t.routedTo == "ReBid" || t.rater == "RebidByStrain") c.toRebidRaters = true;
                if (t.meaning != 28) c.allBidsUndefined = false;
            }
            if (!anyBid) c.allBidsUndefined = false;
            choices.push_back(c);
        };
    }

    std::vector<Call> choices;

    std::vector<Call> BidBoard(int board) {
        choices.clear();
        const Result r = Bid(board);
        std::vector<Call> calls(choices.begin(),
                                choices.begin() + static_cast<std::ptrdiff_t>(r.calls.size()));
        for (std::size_t i = 0; i < calls.size(); ++i)
            calls[i].meaning = r.meanings[i];
        return calls;
    }
};

std::vector<int> CallsOf(const std::vector<Call>& calls) {
    std::vector<int> out;
    for (const auto& c : calls)
        out.push_back(c.call);
    return out;
}

// The pass by the last bidder's partner that lets the last bid stand.
int DecidingPass(const std::vector<Call>& calls) {
    int lastBid = -1;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].call >= 3) lastBid = static_cast<int>(i);
    if (lastBid < 0 || lastBid + 2 >= static_cast<int>(calls.size())) return -1;
    return lastBid + 2;
}

// Whether opener passed responder's forcing new suit below game in an
// auction where the opponents have only passed so far: the call index of
// opener's pass, or -1.
int OpenerDroppedForcingNewSuit(const std::vector<Call>& calls) {
    int opening = -1;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].call >= 3) {
            opening = static_cast<int>(i);
            break;
        }
    if (opening < 0) return -1;
    const std::size_t response = static_cast<std::size_t>(opening) + 2, rebid = response + 2;
    if (rebid >= calls.size()) return -1;
    if (calls[static_cast<std::size_t>(opening) + 1].call != 2 || calls[response - 1 + 2].call != 2)
        return -1;
    // A passed hand's new suit is not forcing.
    if (response >= 4 && calls[response - 4].call == 2) return -1;
    const Call& r = calls[response];
    if (r.call < 3 || BidStrain(r.call) == NoTrump) return -1;
    if (r.meaning != 76 && r.meaning != 77) return -1;
    if (BidStrain(r.call) == BidStrain(calls[static_cast<std::size_t>(opening)].call)) return -1;
    if (BidLevel(r.call) >= GameLevels[BidStrain(r.call)]) return -1;
    return calls[rebid].call == 2 ? static_cast<int>(rebid) : -1;
}

class OpenerRebidSweep : public ::testing::TestWithParam<CardPair> {};

TEST_P(OpenerRebidSweep, TwoThousandBoards) {
    SweepTable t(GetParam());
    std::map<int, std::vector<int>> first;
    int rebids = 0;
    for (int board = 1; board <= 2000; ++board) {
        std::vector<Call> calls;
        try {
            calls = t.BidBoard(board);
        } catch (const LogicError& e) {
            FAIL() << "board " << board << ": " << e.what();
        } catch (const IndexError& e) {
            FAIL() << "board " << board << ": " << e.what();
        }
        for (const auto& c : calls) {
            EXPECT_NE(c.meaning, 28) << "board " << board;
            if (c.toRebidRaters) ++rebids;
        }
        const int d = DecidingPass(calls);
        // After partner has placed the contract (meaning 89) or bid a slam
        // nothing above it is explained, and the pass is the call.
        if (d >= 0 && calls[static_cast<std::size_t>(d)].partnerMeaning != 89 &&
            BidLevel(calls[static_cast<std::size_t>(d) - 2].call) < 6) {
            EXPECT_FALSE(calls[static_cast<std::size_t>(d)].toRebidRaters &&
                         calls[static_cast<std::size_t>(d)].allBidsUndefined)
                << "board " << board << ": the deciding pass had no rebid to offer";
        }
        EXPECT_EQ(OpenerDroppedForcingNewSuit(calls), -1) << "board " << board;
        first[board] = CallsOf(calls);
    }
    EXPECT_GT(rebids, 1000);
    for (int board = 2000; board >= 1; board -= 41)
        EXPECT_EQ(CallsOf(t.BidBoard(board)), first[board]) << "board " << board << " again";
}

INSTANTIATE_TEST_SUITE_P(Cards, OpenerRebidSweep,
                         ::testing::Values(CardPair{"Std American", "Two Over one"},
                                           CardPair{"Std American", "Std American"},
                                           CardPair{"Two Over one", "Two Over one"},
                                           CardPair{"Precision", "Precision"}),
                         [](const auto& info) {
                             std::string n = info.param.ns + "V" + info.param.ew;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

} // namespace
