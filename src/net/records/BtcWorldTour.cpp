/*
 * Reads the player who is to choose a destination, once, in the constructor.
 */
#include "net/records/BtcWorldTour.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BtcWorldTour::BtcWorldTour(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { _owner = Protocol::Read<Protocol::WorldTourEvent>(_packet).turn_owner; });
}

}  // namespace Velmor
