/*
 * Tells auction price changes from other requests and charges only those to a token bucket per
 * player, kept as long as the object lives.
 */
#include "server/game/link/BidAllowance.h"

#include "core/PacketNames.h"
#include "protocol/GameRequests.h"

namespace VelmorServer {

BidAllowance::BidAllowance(double perSecond) : m_PerSecond(perSecond) {}

bool BidAllowance::IsBid(std::string_view cmd, const boost::json::value& body) {
    // The command is checked first, so only auction requests have their body read.
    if (cmd != Velmor::PacketNames::ReqAuction) return false;
    const auto action = Velmor::Protocol::Read<Velmor::Protocol::AuctionRequest>(body).action;
    return action == Velmor::UserAction::UpPrice || action == Velmor::UserAction::DownPrice;
}

bool BidAllowance::Admit(const std::string& userId, std::string_view cmd, const boost::json::value& body,
                         TokenBucket::Clock::time_point now) {
    if (!IsBid(cmd, body)) return true;
    auto bucket = m_Buckets.find(userId);
    // A player's bucket is made at their first bid: with 3 bids a second, a burst of 6 refilled at
    // 3.
    if (bucket == m_Buckets.end()) bucket = m_Buckets.emplace(userId, TokenBucket(2 * m_PerSecond, m_PerSecond, now)).first;
    return bucket->second.Take(now);
}

}  // namespace VelmorServer
