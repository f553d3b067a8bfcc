#pragma once
// The server's own bots at a room's table. It stands between a running game and its room: what
// the game says to the room reaches the people through the room and each bot seat's GameBot,
// and what the bots answer goes back into the game as their requests, once the game's current
// step has returned (so a bot's answer never cuts into the messages of the step it answers).
#include "server/game/Board.h"
#include "server/game/IGame.h"
#include "server/sim/GameBot.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VelmorServer {

class BotPlayers final : public IGame, private IGameRoom {
public:
    using MakeGame = std::function<std::unique_ptr<IGame>(IGameRoom& room)>;

    // The messages of each step of a game restored from its log, to whom ("" for all).
    using History = std::vector<std::vector<std::pair<std::string, boost::json::object>>>;

    // One bot for each seat of `room` that the lobby marked as a bot, seeded from `seed`; then
    // the game is made (on this object as its room) and the bots are told the game has begun.
    // With `history` (a restored game) the bots hear every message of it again, as they did, and
    // answer only those of its last step: their answers to earlier steps are in the log already.
    BotPlayers(IGameRoom& room, const Board& board, std::uint64_t seed, const MakeGame& makeGame,
               const History* history = nullptr);
    ~BotPlayers() override;

    void OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) override;
    void OnPlayerLeft(const std::string& userId) override;
    void OnPlayerAway(const std::string& userId) override;
    void OnPlayerRejoined(const std::string& userId) override;
    void OnTick(std::chrono::steady_clock::time_point now) override;

    std::size_t BotCount() const { return m_Bots.size(); }

private:
    const Room& GetRoom() const override;
    void Broadcast(const boost::json::object& message) override;
    void SendTo(const std::string& userId, const boost::json::object& message) override;
    void EndGame() override;
    void WakeAt(std::chrono::steady_clock::time_point when) override { m_Room.WakeAt(when); }

    GameBot* FindBot(const std::string& userId);
    void Hear(GameBot& bot, const boost::json::object& message);
    // Plays the bots' waiting answers into the game, and the answers to those, until none waits.
    void Drain();

    struct Answer {
        std::string userId;
        boost::json::object request;
    };

    IGameRoom& m_Room;
    std::vector<std::unique_ptr<GameBot>> m_Bots;
    std::unique_ptr<IGame> m_Game;
    std::deque<Answer> m_Answers;
    bool m_Ended = false;
    bool m_Leaving = false;   // no person is left: the bots are leaving and answer nothing more
};

}  // namespace VelmorServer
