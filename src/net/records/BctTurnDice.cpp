/*
 * Copies the two dice out of the message while the event is being constructed.
 */
#include "net/records/BctTurnDice.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctTurnDice::BctTurnDice(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { _dice = Protocol::Read<Protocol::TurnDice>(_packet).dice; });
}

}  // namespace Velmor
