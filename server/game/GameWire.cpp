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
    // The payload is moved into its place in the written envelope rather than copied there.
    auto body = Protocol::Write(event);
    body.at("arg") = std::visit([](const auto& payload) { return boost::json::value(Protocol::Write(payload)); }, action.arg);
    return body;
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
