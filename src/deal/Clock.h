#pragma once
// Monotonic time for thinking budgets and elapsed play time. Tests replace it
// with a fake so that the same deal gives the same cards.
#include <chrono>
#include <cstdint>

namespace tw {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point; never goes backwards.
    virtual std::int64_t NowMs() const = 0;
};

class SteadyClock : public Clock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace tw
