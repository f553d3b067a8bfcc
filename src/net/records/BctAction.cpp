#include "net/records/BctAction.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAction::BctAction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        const auto [owner, action, target] = JsonRead::FindAll<3>(Packet(), {"owner", "action", "target"});
        _owner = JsonRead::ReadString(owner);
        _action = static_cast<Action>(JsonRead::ReadInt(action));
        _target = static_cast<ActionTarget>(JsonRead::ReadInt(target));
    });
}

const boost::json::value& BctAction::Data() const noexcept {
    static const boost::json::value NONE;
    const boost::json::value* arg = JsonRead::Find(Packet(), "arg");
    return arg != nullptr ? *arg : NONE;
}

}  // namespace Velmor
