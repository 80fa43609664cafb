#pragma once
// The tests' clock: it moves only when the test moves it, or by a fixed step
// after every reading (so that a thinking budget runs out after a known
// number of readings), never with the time of day.
#include "deal/Clock.h"

#include <cstdint>

namespace tw::test {

class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t stepMs = 0, std::int64_t startMs = 1000)
        : now_(startMs), step_(stepMs) {}
    std::int64_t NowMs() const override {
        const std::int64_t t = now_;
        now_ += step_;
        return t;
    }
    void Advance(std::int64_t ms) { now_ += ms; }
    void Set(std::int64_t ms) { now_ = ms; }

private:
    mutable std::int64_t now_;
    std::int64_t step_;
};

} // namespace tw::test
