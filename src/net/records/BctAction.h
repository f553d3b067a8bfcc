#pragma once
// One action of the server's sequence ("bct_action"); its payload `arg` is read by the handler of
// the action's kind.
#include <string>

#include "core/Action.h"
#include "core/ActionTarget.h"
#include "net/GameEvent.h"

namespace Velmor {

class BctAction final : public GameEvent {
public:
    explicit BctAction(boost::json::value packet);

    const std::string& Owner() const noexcept { return _owner; }   // owner of the turn
    // None when the message names no usable kind (missing, not a whole number, out of range).
    Action ActType() const noexcept { return _action; }
    ActionTarget Target() const noexcept { return _target; }
    // The payload (usually an object); null when the message has none.
    const boost::json::value& Data() const noexcept;

private:
    std::string _owner;
    Action _action = Action::None;
    ActionTarget _target = ActionTarget::None;
};

}  // namespace Velmor
