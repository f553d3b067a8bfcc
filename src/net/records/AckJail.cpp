#include "net/records/AckJail.h"

#include "protocol/GameEvents.h"

namespace Velmor {

AckJail::AckJail(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto outcome = Protocol::Read<Protocol::JailOutcome>(_packet);
        _owner = std::move(outcome.owner);
        _type = outcome.solution;
        // Only the part of the chosen solution counts.
        switch (_type) {
        case JailSolution::DICE:
            if (outcome.dice && outcome.dice->size() == 2) _dice = {(*outcome.dice)[0], (*outcome.dice)[1]};
            break;
        case JailSolution::USING_MARBLE:
            _marble = outcome.marble.value_or(0);
            _usermarble = outcome.asset ? outcome.asset->marble : 0;
            break;
        case JailSolution::USING_ITEM:
            if (outcome.card)
                for (std::int32_t code : *outcome.card) _card.push_back(static_cast<CardCode>(code));
            break;
        default: break;
        }
    });
}

}  // namespace Velmor
