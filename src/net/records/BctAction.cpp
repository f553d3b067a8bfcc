#include "net/records/BctAction.h"

#include "core/JsonRead.h"
#include "protocol/GameEvents.h"

namespace Velmor {

BctAction::BctAction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        // The envelope only: the payload stays in the message for the handler of its kind.
        auto header = Protocol::Read<Protocol::ActionHeader>(_packet);
        _owner = std::move(header.owner);
        // An action that is missing, no number or no known kind is None and is ignored; read as 0 it
        // would be played as a move.
        const std::int32_t code = header.action ? ToInt(*header.action) : ToInt(Action::None);
        _action = code >= ToInt(Action::None) && code < ToInt(Action::MAX) ? static_cast<Action>(code) : Action::None;
        _target = header.target;
    });
}

const boost::json::value& BctAction::Data() const noexcept {
    static const boost::json::value NONE;
    const boost::json::value* arg = JsonRead::Find(Packet(), "arg");
    return arg != nullptr ? *arg : NONE;
}

}  // namespace Velmor
