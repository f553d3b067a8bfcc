#pragma once
// The rules of play as a pure step function: (state, input) → (state, messages). It knows
// nothing of sockets or clocks; the caller feeds it the players' requests, their departures and
// the timeouts of the waits it asks for (`GameState::wait`), and delivers the messages. Dice and
// card draws come from the state's seeded generator, so a seed and the inputs replay a game.
#include "server/game/Board.h"
#include "server/game/GameEvent.h"
#include "server/game/GameOptions.h"
#include "server/game/GameState.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorServer {

// A message to send: typed, as the rules fill it; GameWire::Body gives its JSON.
struct GameMessage {
    std::string to;                  // a user identifier; empty for everyone in the room
    GameEvent event;
};

struct GameInput {
    // Away: the player's line is gone but the seat is held (silent at once); Back: the player
    // is heard from again after being silent.
    enum class Kind { Start, Request, Timeout, Left, Away, Back };
    Kind kind = Kind::Start;
    std::string userId;              // Request, Left, Away, Back
    std::string cmd;                 // Request
    boost::json::value body = boost::json::object();   // Request: the request's JSON object (the protocol's reader takes a value)
    std::uint64_t seq = 0;           // Timeout: the wait it was armed for

    static GameInput Start() { return {}; }
    static GameInput Request(std::string userId, std::string cmd, boost::json::object body) {
        return {Kind::Request, std::move(userId), std::move(cmd), boost::json::value(std::move(body)), 0};
    }
    static GameInput Timeout(std::uint64_t seq) { return {Kind::Timeout, {}, {}, boost::json::object(), seq}; }
    static GameInput Left(std::string userId) { return {Kind::Left, std::move(userId), {}, boost::json::object(), 0}; }
    static GameInput Away(std::string userId) { return {Kind::Away, std::move(userId), {}, boost::json::object(), 0}; }
    static GameInput Back(std::string userId) { return {Kind::Back, std::move(userId), {}, boost::json::object(), 0}; }
};

struct StepResult {
    std::vector<GameMessage> messages;
    // The input was refused or dropped: the state is exactly as it was (a refusal still
    // answers the requester with a "cmd"/"reason" print, and a refused answer to the open
    // question puts that question to the requester again).
    bool refused = false;
    // A fault of the rules met in the step and how the game got over it, for the log; empty
    // when there was none.
    std::string error;
    // The step asked the decision now awaited: its question is `messages` from this index on
    // (what a player who comes back is asked again).
    std::optional<std::size_t> question;
};

struct Seat {
    std::string id;
    std::string nickname;
};

class GameRules {
public:
    GameRules(const Board& board, GameOptions options) : m_Board(board), m_Options(options) {}

    // A game about to start: every player holds the buy-in, on the start tile.
    GameState NewGame(std::int64_t buyIn, const std::vector<Seat>& seats, std::uint64_t seed) const;
    // One step, in place. A refused input leaves `state` untouched.
    StepResult Step(GameState& state, const GameInput& input) const;
    // The game as it stands, in the messages a client reads (the order list, every owned tile
    // with its buildings, the olympic host, the pieces' tiles, the players' money and lands, the
    // tiles' multipliers, whose turn it is), for a player who comes back to it. Changes nothing.
    std::vector<GameMessage> Snapshot(const GameState& state) const;

    const Board& GetBoard() const { return m_Board; }
    const GameOptions& Options() const { return m_Options; }

    // Amounts as the rules charge them.
    double Ratio(const GameState& state, int tile) const;
    std::int64_t Toll(const GameState& state, int tile) const;
    std::int64_t TotalAssets(const GameState& state, int player) const;
    bool IsMonopoly(const GameState& state, int tile) const;
    int PlayerIndex(const GameState& state, std::string_view userId) const;

private:
    const Board& m_Board;
    GameOptions m_Options;
};

}  // namespace VelmorServer
