/*
 * Turns the state text into a flag and keeps the player's id, reading both directly rather than
 * inside ReadMembers.
 */
#include "net/records/BctNotiReady.h"

#include "core/JsonRead.h"

namespace Velmor {

BctNotiReady::BctNotiReady(boost::json::value packet) : GameEvent(std::move(packet)) {
    _stateOnReady = JsonRead::ReadString(JsonRead::Find(Packet(), "state")) == "set";
    _uid = JsonRead::ReadString(JsonRead::Find(Packet(), "id"));
}

}  // namespace Velmor
