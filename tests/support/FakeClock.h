#pragma once
// A clock that moves only when the test moves it.
#include "deal/Clock.h"

namespace tw::test {

class FakeClock : public Clock {
public:
    std::int64_t NowMs() const override { return now_; }
    void Advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 1000;
};

} // namespace tw::test
