/*
 * Logs the packet, then copies the winner, the land and the price out of it during construction.
 */
#include "net/records/BctAcutionEnd.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAcutionEnd::BctAcutionEnd(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        // Logging comes first, so it happens before any field is read.
        LogPacket();
        Owner = JsonRead::ReadString(JsonRead::Find(Packet(), "owner"));
        LandID = JsonRead::ReadString(JsonRead::Find(Packet(), "landid"));
        Price = JsonRead::ReadLong(JsonRead::Find(Packet(), "price"));
    });
}

}  // namespace Velmor
