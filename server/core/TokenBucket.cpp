/*
 * Keeps no timer: the level is worked out from the time since the last take and capped at the
 * capacity.
 */
#include "server/core/TokenBucket.h"

#include <algorithm>

namespace VelmorServer {

TokenBucket::TokenBucket(double capacity, double perSecond, Clock::time_point now)
    : m_Capacity(capacity), m_PerSecond(perSecond), m_Tokens(capacity), m_Last(now) {}

double TokenBucket::Level(Clock::time_point now) const {
    const double elapsed = std::chrono::duration<double>(now - m_Last).count();
    return std::min(m_Capacity, m_Tokens + std::max(0.0, elapsed) * m_PerSecond);
}

bool TokenBucket::Take(Clock::time_point now) {
    m_Tokens = Level(now);
    // m_Last does not move back, so an older `now` adds nothing and no stretch of time is counted
    // twice.
    m_Last = std::max(m_Last, now);
    if (m_Tokens < 1.0) return false;
    m_Tokens -= 1.0;
    return true;
}

bool TokenBucket::Full(Clock::time_point now) const { return Level(now) >= m_Capacity; }

}  // namespace VelmorServer
