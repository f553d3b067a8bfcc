/*
 * Takes the turn's owner and the double-turn flag out of the message while the event is being
 * constructed.
 */
#include "net/records/BctTurn.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctTurn::BctTurn(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto turn = Protocol::Read<Protocol::TurnStart>(_packet);
        OwnerUID = std::move(turn.turn_owner);
        IsDoubleTurn = turn.DoubleTurn;
    });
}

}  // namespace Velmor
