#pragma once
// Every message of the protocol, listed by topic and direction: the tests run their lenient-reading
// table over each of them, so a message added to its header is added here too.
#include <tuple>

namespace Velmor::Protocol {

// Outside a game: the server's answers and notices, and the client's requests.
using LobbyEventMessages = std::tuple<>;
using LobbyRequestMessages = std::tuple<>;
// While a game runs: the server's messages and the payloads of its actions, and the client's requests.
using GameEventMessages = std::tuple<>;
using GameRequestMessages = std::tuple<>;

}  // namespace Velmor::Protocol
