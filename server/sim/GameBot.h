#pragma once
// A player that plays from the messages alone, as a client does: it reports the end code of
// every step the way the game client's table says, keeps what it learns in a BotView, and answers
// every question put to it through its mind (careful by default, or random: BotPolicy). The
// simulator seats two to four of them; the server's free seats and the end-to-end tests use them too.
#include "server/sim/BotPolicy.h"
#include "server/sim/BotView.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velmor::Protocol {
struct ActionHeader;
}  // namespace Velmor::Protocol

namespace VelmorServer {

class GameBot {
public:
    GameBot(std::string userId, const Board& board, std::int64_t buyIn, std::uint64_t seed,
            BotPolicy policy = BotPolicy::Careful);

    // The requests this player sends in answer to one message of the server, in order; each a
    // whole request object with its "cmd", every scalar written as a string. Messages are read
    // and requests written through the protocol's structs, as the game client does.
    std::vector<boost::json::object> OnMessage(const boost::json::object& message);

    const std::string& UserId() const { return m_View.Id(); }
    const BotView& View() const { return m_View; }
    // Every decision kind this bot has taken, by name ("buy", "landmark", ...), with its count.
    const std::map<std::string, int>& Choices() const { return m_Choices; }

private:
    // The action's header, and its payload where it stands in the message (nullptr: none).
    std::vector<boost::json::object> OnAction(const Velmor::Protocol::ActionHeader& event, const boost::json::value* arg);
    void Count(const std::string& what) { ++m_Choices[what]; }

    BotView m_View;
    std::unique_ptr<BotMind> m_Mind;
    std::map<std::string, int> m_Choices;
};

}  // namespace VelmorServer
