#include "net/records/BctAction.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAction::BctAction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        _owner = JsonRead::ReadString(JsonRead::Find(Packet(), "owner"));
        _action = static_cast<Action>(JsonRead::ReadInt(JsonRead::Find(Packet(), "action")));
        _target = static_cast<ActionTarget>(JsonRead::ReadInt(JsonRead::Find(Packet(), "target")));
    });
}

const boost::json::value& BctAction::Data() const noexcept {
    static const boost::json::value NONE;
    const boost::json::value* arg = JsonRead::Find(Packet(), "arg");
    return arg != nullptr ? *arg : NONE;
}

}  // namespace Velmor
