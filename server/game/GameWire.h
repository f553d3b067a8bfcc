#pragma once
// The one way from a message of the rules engine to its JSON on the wire, written by the
// protocol's writer: "cmd" first, the members in their order, "result" (1) last. Used wherever
// the engine's messages leave it: the rooms, the game records and their replay, the simulator's
// bots.
#include "server/game/GameEvent.h"
#include "server/game/GameRules.h"

#include <boost/json/object.hpp>

namespace VelmorServer {

class GameWire final {
public:
    GameWire() = delete;

    static boost::json::object Body(const GameEvent& event);
    static boost::json::object Body(const GameMessage& message) { return Body(message.event); }
};

}  // namespace VelmorServer
