#pragma once
// One token bucket per remote address, forgotten again once it has refilled, so the table stays
// small; it never holds more than MAX_ADDRESSES entries.
#include "server/core/TokenBucket.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace VelmorServer {

class AddressLimiter {
public:
    static constexpr std::size_t MAX_ADDRESSES = 4096;

    AddressLimiter(double capacity, double perSecond);
    bool Take(const std::string& address, TokenBucket::Clock::time_point now = TokenBucket::Clock::now());
    std::size_t Size() const { return m_Buckets.size(); }

private:
    void Prune(TokenBucket::Clock::time_point now);

    double m_Capacity;
    double m_PerSecond;
    std::unordered_map<std::string, TokenBucket> m_Buckets;
};

}  // namespace VelmorServer
