#include "net/records/AckAuction.h"

#include "protocol/GameEvents.h"

namespace Velmor {

AckAuction::AckAuction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto bid = Protocol::Read<Protocol::AuctionBid>(_packet);
        count = bid.count;
        Owner = std::move(bid.owner);
        action = bid.action;
    });
}

}  // namespace Velmor
