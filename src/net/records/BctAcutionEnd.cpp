#include "net/records/BctAcutionEnd.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctAcutionEnd::BctAcutionEnd(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        LogPacket();
        auto end = Protocol::Read<Protocol::AuctionEnd>(_packet);
        Owner = std::move(end.owner);
        LandID = std::move(end.landid);
        Price = end.price;
    });
}

}  // namespace Velmor
