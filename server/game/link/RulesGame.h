#pragma once
// The running game of one room: the rules engine fed with the room's requests and departures and
// with the timeouts of its waits (from the server's clock ticks), its messages delivered to the
// room. Everything runs on the server's one thread.
#include "server/game/GameRules.h"
#include "server/game/IGame.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/game/link/GameRecorder.h"

namespace VelmorServer {

class GameRecorder;
class GameRecords;
class StandInBots;

class RulesGame final : public IGame {
public:
    RulesGame(IGameRoom& room, const GameRules& rules, std::uint64_t seed, const std::shared_ptr<GameRecords>& records);
    ~RulesGame() override;

    void OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) override;
    void OnPlayerLeft(const std::string& userId) override;
    void OnPlayerAway(const std::string& userId) override;
    // Once the player's client reports it has loaded the board, sends it the game as it stands
    // (then "rejoin_done", then the question open for the player or the turn's dice question)
    // and waits for it again; until then it is still away.
    void OnPlayerRejoined(const std::string& userId) override;
    void OnTick(std::chrono::steady_clock::time_point now) override;

    const GameState& State() const { return m_State; }

private:
    void Feed(const GameInput& input);
    void Arm();
    // A silent player's decision has timed out: its stand-in's answers, then (if the question is
    // still open) the timeout itself.
    void DecideForSilent();
    void SendGameAsItStands(const std::string& userId);
    std::vector<std::string> SilentDeciders() const;

    IGameRoom& m_Room;
    const GameRules& m_Rules;
    GameState m_State;
    std::uint64_t m_ArmedSeq = 0;
    std::chrono::steady_clock::time_point m_Deadline;
    std::unique_ptr<GameRecorder> m_Recorder;
    std::unique_ptr<StandInBots> m_StandIns;
    // The messages (to, body) that asked the decision now awaited.
    std::vector<std::pair<std::string, boost::json::object>> m_Question;
    std::vector<std::string> m_Rejoining;   // back in the room, the board still loading
    bool m_Ended = false;
};

// The factory the server installs: one RulesGame per started room, with a fresh seed each, drawn
// from a generator seeded with `seed` (0: a random one).
GameFactory MakeRulesGameFactory(GameOptions options, std::shared_ptr<GameRecords> records = {}, std::uint64_t seed = 0);

}  // namespace VelmorServer
