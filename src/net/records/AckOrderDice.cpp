/*
 * Fills the dice pair and the roller from the packet while the object is constructed, inside one
 * ReadMembers callback.
 */
#include "net/records/AckOrderDice.h"

#include "core/JsonRead.h"

namespace Velmor {

AckOrderDice::AckOrderDice(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        _dice = JsonRead::ReadIntPair(JsonRead::Find(Packet(), "dice"));
        Owner = JsonRead::ReadString(JsonRead::Find(Packet(), "owner"));
    });
}

}  // namespace Velmor
