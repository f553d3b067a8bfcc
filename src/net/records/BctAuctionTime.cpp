#include "net/records/BctAuctionTime.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctAuctionTime::BctAuctionTime(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { t = Protocol::Read<Protocol::AuctionClock>(_packet).time; });
}

}  // namespace Velmor
