/*
 * Stores the packet's time value in t as a 32-bit integer during construction.
 */
#include "net/records/BctAuctionTime.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAuctionTime::BctAuctionTime(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { t = JsonRead::ReadInt(JsonRead::Find(Packet(), "time")); });
}

}  // namespace Velmor
