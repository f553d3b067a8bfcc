#pragma once
// A room of a running game as the game's log keeps it (its settings and who sits where), so that
// a restarted server can set the room up again around the game it rebuilds.
#include <boost/json/object.hpp>

#include <memory>
#include <string_view>

namespace VelmorServer {

class Room;

class RoomSnapshot {
public:
    static boost::json::object Write(const Room& room);
    // The room again, every seat filled as it was; throws on a snapshot it cannot read.
    static std::unique_ptr<Room> Read(std::string_view text);
};

}  // namespace VelmorServer
