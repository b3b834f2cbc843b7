#pragma once

#include <chrono>
#include <optional>

namespace screenkit {

// The bell rings at most once in 100 ms: a paste of keys that are all refused rings once, not
// once a key, and costs a write per key no more.
class BellPace {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds interval{100};

    bool mayRing(Clock::time_point now = Clock::now()) {
        if (lastRing_ && now - *lastRing_ < interval) return false;
        lastRing_ = now;
        return true;
    }

  private:
    std::optional<Clock::time_point> lastRing_;
};

}  // namespace screenkit
