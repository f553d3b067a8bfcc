#include "server/game/GameWire.h"

#include "protocol/Wire.h"

#include <type_traits>

namespace VelmorServer {

namespace {

namespace Protocol = Velmor::Protocol;

// The "bct_action" envelope around the action's payload.
boost::json::object ActionBody(const GameAction& action) {
    Protocol::ActionEvent event;
    event.owner = action.owner;
    event.action = action.action;
    event.target = action.target;
    event.arg = std::visit([](const auto& payload) { return boost::json::value(Protocol::Write(payload)); }, action.arg);
    return Protocol::Write(event);
}

}  // namespace

boost::json::object GameWire::Body(const GameEvent& event) {
    return std::visit(
        [](const auto& message) {
            if constexpr (std::is_same_v<std::decay_t<decltype(message)>, GameAction>) return ActionBody(message);
            else return Protocol::Write(message);
        },
        event);
}

}  // namespace VelmorServer
