#pragma once
// The hook for the rules of play. When the owner starts a game the lobby asks the game factory
// for an IGame for that room; from then on every in-game request ("req_...", "noti_...") of a
// player seated there goes to it, and it answers through its IGameRoom.
#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorServer {

class Room;

// What a running game may do with its room. Valid for as long as the game lives.
class IGameRoom {
public:
    virtual ~IGameRoom() = default;
    virtual const Room& GetRoom() const = 0;
    // To every player seated in the room.
    virtual void Broadcast(const boost::json::object& message) = 0;
    // To one seated player, by user identifier; dropped when that player is gone.
    virtual void SendTo(const std::string& userId, const boost::json::object& message) = 0;
    // Ends the game once the current call returns: the room is open for a new game (waiting,
    // nobody ready) and the game object is destroyed.
    virtual void EndGame() = 0;
    // The game's next timeout: its OnTick comes at (or soon after) `when`. Each wait the game
    // arms says so once; a tick that finds nothing due does nothing.
    virtual void WakeAt(std::chrono::steady_clock::time_point /*when*/) {}
};

class IGame {
public:
    virtual ~IGame() = default;
    virtual void OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) = 0;
    // The player left the room (exit or lost connection); their seat is already free.
    virtual void OnPlayerLeft(const std::string& userId) = 0;
    // The player's line dropped and the seat is held: the game goes on without waiting for it.
    virtual void OnPlayerAway(const std::string& /*userId*/) {}
    // The player whose seat was held is back: it is sent the game as it stands and waited for again.
    virtual void OnPlayerRejoined(const std::string& /*userId*/) {}
    // The server's clock, at the times the game asked for (IGameRoom::WakeAt), for its timeouts.
    virtual void OnTick(std::chrono::steady_clock::time_point /*now*/) {}
};

using GameFactory = std::function<std::unique_ptr<IGame>(IGameRoom& room)>;

}  // namespace VelmorServer
