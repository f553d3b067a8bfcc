#include "net/records/AckOrderDice.h"

#include "protocol/GameEvents.h"

namespace Velmor {

AckOrderDice::AckOrderDice(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto roll = Protocol::Read<Protocol::OrderDiceRoll>(_packet);
        _dice = roll.dice;
        Owner = std::move(roll.owner);
    });
}

}  // namespace Velmor
