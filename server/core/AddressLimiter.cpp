/*
 * Limits how often each address may act: Take finds or creates the bucket for the address and
 * draws from it. The calls share one unlocked table, so they must not overlap.
 */
#include "server/core/AddressLimiter.h"

namespace VelmorServer {

AddressLimiter::AddressLimiter(double capacity, double perSecond) : m_Capacity(capacity), m_PerSecond(perSecond) {}

void AddressLimiter::Prune(TokenBucket::Clock::time_point now) {
    for (auto it = m_Buckets.begin(); it != m_Buckets.end();) {
        if (it->second.Full(now))
            it = m_Buckets.erase(it);
        else
            ++it;
    }
}

bool AddressLimiter::Take(const std::string& address, TokenBucket::Clock::time_point now) {
    auto it = m_Buckets.find(address);
    if (it == m_Buckets.end()) {
        // Pruning walks the whole table, so it waits until a new address meets a full one. Known
        // addresses skip both checks.
        if (m_Buckets.size() >= MAX_ADDRESSES) Prune(now);
        if (m_Buckets.size() >= MAX_ADDRESSES) return false;   // too many busy addresses: refuse
        it = m_Buckets.emplace(address, TokenBucket(m_Capacity, m_PerSecond, now)).first;
    }
    return it->second.Take(now);
}

}  // namespace VelmorServer
