/*
 * Takes the player who is to pick from turn_owner and exposes the name read-only through Owner.
 */
#include "net/records/BtcWorldTour.h"

#include "core/JsonRead.h"

namespace Velmor {

BtcWorldTour::BtcWorldTour(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { _owner = JsonRead::ReadString(JsonRead::Find(Packet(), "turn_owner")); });
}

}  // namespace Velmor
