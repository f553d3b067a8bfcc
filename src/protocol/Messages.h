#pragma once
// Every message of the protocol, listed by direction and topic: the tests run their lenient-reading
// table over each of them, so a message added to its header is added here too.
#include <tuple>

namespace Velmor::Protocol {

// The server's answers and notices outside a game.
using LobbyEventMessages = std::tuple<>;
// The server's messages while a game runs, and the payloads of its actions.
using GameEventMessages = std::tuple<>;
// The client's requests, outside a game and in it.
using RequestMessages = std::tuple<>;

}  // namespace Velmor::Protocol
