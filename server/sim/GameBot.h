#pragma once
// A player that plays from the messages alone, as a client does: it reports the end code of
// every step the way the game client's table says, and answers every question put to it with a
// random but legal choice (buy or decline, build, landmark, take over, bid, escape, keep, drop or
// use a card). The simulator seats four of them; the end-to-end tests drive real connections
// with them.
#include "server/game/Board.h"

#include "core/CardCode.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Velmor::Protocol {
struct ActionHeader;
struct PlayerInfoPayload;
}  // namespace Velmor::Protocol

namespace VelmorServer {

class GameBot {
public:
    GameBot(std::string userId, const Board& board, std::int64_t buyIn, std::uint64_t seed);

    // The requests this player sends in answer to one message of the server, in order; each a
    // whole request object with its "cmd", every scalar written as a string. Messages are read
    // and requests written through the protocol's structs, as the game client does.
    std::vector<boost::json::object> OnMessage(const boost::json::object& message);

    const std::string& UserId() const { return m_Id; }
    // Every decision kind this bot has taken at least once, by name ("buy", "landmark", ...).
    const std::map<std::string, int>& Choices() const { return m_Choices; }

private:
    // The action's header, and its payload where it stands in the message (nullptr: none).
    std::vector<boost::json::object> OnAction(const Velmor::Protocol::ActionHeader& event, const boost::json::value* arg);
    bool Chance(int percent);
    void Count(const std::string& what) { ++m_Choices[what]; }
    void ReadPlayerInfo(const Velmor::Protocol::PlayerInfoPayload& info);

    std::string m_Id;
    const Board& m_Board;
    std::int64_t m_BuyIn;
    std::mt19937_64 m_Rng;
    std::int64_t m_Cash = 0;
    std::map<std::string, std::string> m_Owner;   // tile identifier -> owner
    Velmor::CardCode m_Card = Velmor::CardCode::EMPTY;
    std::map<std::string, int> m_Choices;
};

}  // namespace VelmorServer
