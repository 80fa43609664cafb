// Second, third and fourth hand: which card each aims for (CardToBeat, 4 a
// low card) and which card the search may try instead (AlternativeCard, 0
// none, -1 none at all).
#include <gtest/gtest.h>

#include "RulePosition.h"

namespace tw::play::test {
namespace {

constexpr int Bit(int rank) {
    return 1 << rank;
}
constexpr int kLow = 4;

struct Targets {
    int b;
    int a;
};

// Runs the hand rule of the seat to play on the led suit.
Targets Follow(RulePosition& p) {
    PlayRules& r = p.Rules;
    r.SetSuitView(p.G.CurrentSeat, p.G.LedSuit);
    r.CardToBeat = kLow;
    r.AlternativeCard = kLow;
    r.WinnerIsOpponent = ((r.TrickWinnerSeat + p.G.CurrentSeat) & 1) != 0 ? 1 : 0;
    switch (p.G.TrickPosition) {
    case 2: r.SecondHandPlay(); break;
    case 3: r.ThirdHandPlay(); break;
    default: r.FourthHandPlay(); break;
    }
    return {static_cast<int>(r.CardToBeat), r.AlternativeCard};
}

struct FollowCase {
    const char* name;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
    const char* strain;
    int leader;
    const char* played;
    int b;
    int a;
};

class FollowingRules : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingRules, AimAtTheRightCard) {
    const FollowCase& c = GetParam();
    RulePosition p(c.north, c.east, c.south, c.west, c.strain, South, c.leader, c.played);
    const Targets t = Follow(p);
    EXPECT_EQ(t.b, c.b);
    EXPECT_EQ(t.a, c.a);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FollowingRules,
    ::testing::Values(
        // Second hand below every card of partner's plays low, no alternative.
        FollowCase{"SecondUnderPartner", "65.-.-.-", "QJ.-.-.-", "AK.-.-.-", "43.-.-.-", "N", West,
                   "S4", kLow, 0},
        // Second hand with two cards over everything plays the cheaper card
        // that beats the led card and LHO's cards, with no alternative at all.
        FollowCase{"SecondTopDoubleton", "AK.-.-.-", "QJ.-.-.-", "32.-.-.-", "T9.-.-.-", "N", West,
                   "ST", Bit(12), -1},
        // LHO can ruff and partner's card beats the card led: low, no alternative.
        FollowCase{"SecondLhoRuffsPartnerHigh", "A2.2.-.-", "-.543.-.-", "K3.3.-.-", "QJT.-.-.-",
                   "H", West, "SJ", kLow, 0},
        // ...and when partner cannot beat it, the cheapest card over the card led.
        FollowCase{"SecondLhoRuffsPartnerLow", "A2.2.-.-", "-.543.-.-", "T3.3.-.-", "QJ9.-.-.-",
                   "H", West, "SJ", Bit(11), 0},
        // LHO's only card beats second hand's best: low, no alternative.
        FollowCase{"SecondUnderLhoSingleton", "Q2.3.-.-", "A.42.-.-", "K43.-.-.-", "J65.-.-.-", "N",
                   West, "S5", kLow, 0},
        // Third hand under partner's winning king plays low and keeps the
        // overtaking card as the alternative.
        FollowCase{"ThirdUnderPartner", "KQ5.-.-.-", "762.-.-.-", "A43.-.-.-", "JT9.-.-.-", "N",
                   North, "SK S2", kLow, Bit(13)},
        // Third hand with a doubleton under partner's long, strong suit
        // plays its higher card to unblock.
        FollowCase{"ThirdUnblocks", "AKQ5.-.-.-", "642.2.-.-", "T3.43.-.-", "987.5.-.-", "N", North,
                   "S5 S2", Bit(4), 0},
        // Fourth hand wins as cheaply as it can.
        FollowCase{"FourthWinsCheaply", "98.-.-.-", "K3.-.-.-", "A4.-.-.-", "65.-.-.-", "N", West,
                   "S5 S9 SK", Bit(13), 0}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tw::play::test
