/*
 * Reads the dice array into a fixed pair during construction, as AckOrderDice does.
 */
#include "net/records/BctTurnDice.h"

#include "core/JsonRead.h"

namespace Velmor {

BctTurnDice::BctTurnDice(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { _dice = JsonRead::ReadIntPair(JsonRead::Find(Packet(), "dice")); });
}

}  // namespace Velmor
