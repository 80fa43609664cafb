#pragma once
// One candidate after a conventional opening and the calls that follow it:
// the calls are made as their players would make them, so partner's last
// meaning comes from the raters that give it, and the candidate is rated by
// the special-call table alone, before the veto.
#include "CompetitiveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bidtest {

struct FollowUpCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> card; // items set on both cards
    std::array<std::string, 4> hands;                      // N E S W ("" fills)
    std::vector<std::string> calls;                        // from North, the dealer
    int partnerMeaning;                                    // what partner's last call meant
    std::string candidate;
    int meaning; // -1: not checked
    int alert;   // -1: not checked
    int score;   // -999: not checked
    std::function<void(const Rated&)> check = nullptr;
    int vul = 0;
};

inline void RunFollowUpCases(const std::vector<FollowUpCase>& cases) {
    for (const FollowUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitiveTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Position(c.hands, North, c.calls, c.vul);
        ASSERT_EQ(t.b.PartnerMeaning, c.partnerMeaning);
        const Rated r = t.RateWith(Bid(c.candidate), &Bidder::Bid_Special);
        if (c.meaning >= 0) {
            EXPECT_EQ(r.meaning, c.meaning);
        }
        if (c.alert >= 0) {
            EXPECT_EQ(r.alert, c.alert);
        }
        if (c.score != -999) {
            EXPECT_EQ(r.score, c.score);
        }
        if (c.check) c.check(r);
    }
}

} // namespace bidtest
