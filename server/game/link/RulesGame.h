#pragma once
// The running game of one room: the rules engine fed with the room's requests and departures and
// with the timeouts of its waits (from the server's clock ticks), its messages delivered to the
// room. Everything runs on the server's one thread.
#include "server/game/GameRules.h"
#include "server/game/IGame.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/game/link/BidAllowance.h"
#include "server/game/link/GameRecorder.h"

namespace VelmorServer {

class GameRecorder;
class GameRecords;
class StandInBots;

class RulesGame final : public IGame {
public:
    RulesGame(IGameRoom& room, const GameRules& rules, std::uint64_t seed, const std::shared_ptr<GameRecords>& records);
    // A game rebuilt from its log after a restart (`GameRestore`): it goes on from `state`, its
    // current wait started afresh, and logs on through `recorder`.
    RulesGame(IGameRoom& room, std::shared_ptr<const GameRules> rules, GameState state,
              std::unique_ptr<GameRecorder> recorder,
              std::vector<std::pair<std::string, boost::json::object>> question = {});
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
    // Begins the game's log in the store; until it can, the game waits (false) and its start
    // comes on a later tick.
    bool OpenLog();
    void Arm();
    // While the store cannot write, the clock comes back this soon to try again.
    void RetrySoon();
    static constexpr std::chrono::milliseconds STORE_RETRY{500};
    // A bid beyond the player's allowance: refused to the bidder alone, as the rules refuse one.
    void RefuseBid(const std::string& userId, std::string_view cmd);
    // The server's own bots bid as their policy says, in process: the allowance is for clients.
    bool IsServerBot(const std::string& userId) const;
    // A silent player's decision has timed out: its stand-in's answers, then (if the question is
    // still open) the timeout itself.
    void DecideForSilent();
    void SendGameAsItStands(const std::string& userId);
    std::vector<std::string> SilentDeciders() const;

    IGameRoom& m_Room;
    std::shared_ptr<const GameRules> m_OwnRules;   // a restored game's (its log's options)
    const GameRules& m_Rules;
    GameState m_State;
    std::uint64_t m_ArmedSeq = 0;
    std::chrono::steady_clock::time_point m_Deadline;
    std::unique_ptr<GameRecorder> m_Recorder;
    BidAllowance m_Bids;
    std::set<std::string> m_TooFast;   // players told of in the log as bidding beyond the allowance
    std::shared_ptr<GameRecords> m_Records;   // until the game's log is begun
    bool m_LogFailing = false;
    std::unique_ptr<StandInBots> m_StandIns;
    // The messages (to, body) that asked the decision now awaited.
    std::vector<std::pair<std::string, boost::json::object>> m_Question;
    std::vector<std::string> m_Rejoining;   // back in the room, the board still loading
    bool m_Ended = false;
    // A refused answer puts the question again (GameRules::Step); after ASK_AGAIN_LIMIT times on
    // one question only the refusal goes out, so a client, or one of the server's own bots, that
    // gives the same wrong answer every time cannot keep the game answering it without end: the
    // decision's timeout settles the question then.
    static constexpr int ASK_AGAIN_LIMIT = 3;
    std::uint64_t m_AskedAgainSeq = 0;
    int m_AskedAgain = 0;
};

// The factory the server installs: one RulesGame per started room, with a fresh seed each, drawn
// from a generator seeded with `seed` (0: a random one).
GameFactory MakeRulesGameFactory(GameOptions options, std::shared_ptr<GameRecords> records = {}, std::uint64_t seed = 0);

}  // namespace VelmorServer
