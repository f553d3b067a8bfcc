#pragma once
// How fast each player of a game may bid in its auctions. Every accepted raise or lowering goes
// to the whole room, so a client that bids without pause would bury the others' clients in
// messages: each player gets a burst of bids, then a steady rate, and a bid beyond it is refused
// before it reaches the rules (neither applied, nor told to the room, nor recorded). Other
// requests, and the auction's other answers (give up, confirm), are not counted.
#include "server/core/TokenBucket.h"

#include <boost/json/value.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace VelmorServer {

class BidAllowance {
public:
    // `perSecond` bids a second for each player, after a burst of twice that.
    explicit BidAllowance(double perSecond);

    // Whether the request may go on into the game: anything but a raise or a lowering of a bid,
    // and a bid within its player's allowance.
    bool Admit(const std::string& userId, std::string_view cmd, const boost::json::value& body,
               TokenBucket::Clock::time_point now = TokenBucket::Clock::now());

    static bool IsBid(std::string_view cmd, const boost::json::value& body);

private:
    double m_PerSecond;
    std::unordered_map<std::string, TokenBucket> m_Buckets;   // by user identifier
};

}  // namespace VelmorServer
