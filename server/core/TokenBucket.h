#pragma once
// A token bucket: up to `capacity` attempts at once, refilled at `perSecond`. Used to bound
// sign-in attempts per connection and per address.
#include <chrono>

namespace VelmorServer {

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(double capacity, double perSecond, Clock::time_point now = Clock::now());

    // Takes one token when there is one; false when the bucket is empty.
    bool Take(Clock::time_point now = Clock::now());
    // True when the bucket has refilled completely (an idle entry that may be forgotten).
    bool Full(Clock::time_point now = Clock::now()) const;

private:
    double Level(Clock::time_point now) const;

    double m_Capacity;
    double m_PerSecond;
    double m_Tokens;
    Clock::time_point m_Last;
};

}  // namespace VelmorServer
