#pragma once
// The server's bots standing in for silent players (a client that has stopped answering, or a
// seat held for a dropped line). One GameBot per seat hears every message of the game as that
// seat's client would, and the answers it gave to the latest message it answered are kept; when a
// silent player's decision times out, `RulesGame` plays those answers for it before falling back
// to the rules' default decision. Bots never speak for a player that answers itself.
#include "server/game/Board.h"
#include "server/game/GameState.h"
#include "server/sim/GameBot.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VelmorServer {

class StandInBots {
public:
    StandInBots(const GameState& state, const Board& board, std::uint64_t seed);

    // One message of the game, to `to` (empty: to everyone).
    void Hear(const std::string& to, const boost::json::object& body);
    // What the bot of `userId` would answer now, taken (empty: nothing).
    std::vector<boost::json::object> TakeAnswers(const std::string& userId);

private:
    struct Seat {
        std::unique_ptr<GameBot> bot;
        std::vector<boost::json::object> answers;
    };
    std::map<std::string, Seat> m_Seats;
};

}  // namespace VelmorServer
