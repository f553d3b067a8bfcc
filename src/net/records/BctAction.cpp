#include "net/records/BctAction.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAction::BctAction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        const auto [owner, action, target] = JsonRead::FindAll<3>(Packet(), {"owner", "action", "target"});
        _owner = JsonRead::ReadString(owner);
        // An action that is missing, no number or no known kind is None and is ignored; read as 0 it
        // would be played as a move.
        const std::int32_t code = JsonRead::TryReadInt(action).value_or(ToInt(Action::None));
        _action = code >= ToInt(Action::None) && code < ToInt(Action::MAX) ? static_cast<Action>(code) : Action::None;
        _target = static_cast<ActionTarget>(JsonRead::ReadInt(target));
    });
}

const boost::json::value& BctAction::Data() const noexcept {
    static const boost::json::value NONE;
    const boost::json::value* arg = JsonRead::Find(Packet(), "arg");
    return arg != nullptr ? *arg : NONE;
}

}  // namespace Velmor
