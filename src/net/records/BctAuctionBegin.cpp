#include "net/records/BctAuctionBegin.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctAuctionBegin::BctAuctionBegin(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { Owner = Protocol::Read<Protocol::AuctionBegin>(_packet).turn_owner; });
}

}  // namespace Velmor
