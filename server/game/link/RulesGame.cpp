#include "server/game/link/RulesGame.h"

#include "server/game/GameWire.h"
#include "server/game/link/BotPlayers.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/StandInBots.h"
#include "server/lobby/Room.h"

#include "core/PacketNames.h"
#include "engine/log/Log.h"
#include "protocol/GameRequests.h"
#include "protocol/RejoinMessages.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace VelmorServer {

namespace {

std::vector<Seat> SeatsOf(const Room& room) {
    std::vector<Seat> seats;
    for (const auto* member : room.Members()) seats.push_back({member->userId, member->nickname});
    return seats;
}

}  // namespace

RulesGame::RulesGame(IGameRoom& room, const GameRules& rules, std::uint64_t seed, const std::shared_ptr<GameRecords>& records)
    : m_Room(room), m_Rules(rules), m_State(rules.NewGame(room.GetRoom().Buyin(), SeatsOf(room.GetRoom()), seed)) {
    if (records) {
        try {
            m_Recorder = records->Open(room.GetRoom().Id(), m_State, rules.Options());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("cannot open a game record: ") + e.what());
        }
    }
    m_StandIns = std::make_unique<StandInBots>(m_State, rules.GetBoard(), seed);
    Engine::Log::Info("room " + room.GetRoom().Id() + ": game with seed " + std::to_string(seed));
    Feed(GameInput::Start());
}

RulesGame::~RulesGame() = default;

void RulesGame::OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) {
    if (const auto it = std::find(m_Rejoining.begin(), m_Rejoining.end(), userId); it != m_Rejoining.end()) {
        // A client coming back says nothing to the game but that its board has loaded.
        const auto notice = Velmor::Protocol::Read<Velmor::Protocol::ActionEndNotice>(boost::json::value(request));
        if (cmd != Velmor::PacketNames::NotiActionEnd || notice.code != Velmor::EAction::LoadingComplete) return;
        m_Rejoining.erase(it);
        SendGameAsItStands(userId);
        return;
    }
    // A silent player that sends anything is waited for again from the next step on.
    const int p = m_Rules.PlayerIndex(m_State, userId);
    if (p >= 0 && m_State.players[static_cast<std::size_t>(p)].silent) Feed(GameInput::Back(userId));
    Feed(GameInput::Request(userId, std::string(cmd), request));
}

void RulesGame::OnPlayerAway(const std::string& userId) { Feed(GameInput::Away(userId)); }

void RulesGame::OnPlayerRejoined(const std::string& userId) {
    if (!m_Ended && std::find(m_Rejoining.begin(), m_Rejoining.end(), userId) == m_Rejoining.end()) m_Rejoining.push_back(userId);
}

void RulesGame::OnPlayerLeft(const std::string& userId) {
    std::erase(m_Rejoining, userId);
    Feed(GameInput::Left(userId));
}

void RulesGame::SendGameAsItStands(const std::string& userId) {
    if (m_Ended) return;
    Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": " + userId + " is sent the game as it stands");
    for (const auto& message : m_Rules.Snapshot(m_State)) m_Room.SendTo(userId, GameWire::Body(message));
    m_Room.SendTo(userId, Velmor::Protocol::Write(Velmor::Protocol::RejoinDone{}));
    const auto& wait = m_State.wait;
    const int p = m_Rules.PlayerIndex(m_State, userId);
    const bool asked = wait.kind == WaitKind::Decision &&
                       (wait.player == p || wait.decision == Decision::TurnDice ||
                        (wait.decision == Decision::OrderDice && p >= 0 && m_State.players[static_cast<std::size_t>(p)].orderRoll == 0));
    if (asked)
        for (const auto& [to, body] : m_Question)
            if (to.empty() || to == userId) m_Room.SendTo(userId, body);
    Feed(GameInput::Back(userId));
}

void RulesGame::OnTick(std::chrono::steady_clock::time_point now) {
    if (m_Ended || m_State.wait.kind == WaitKind::None || m_State.wait.seq != m_ArmedSeq || now < m_Deadline) return;
    if (m_State.wait.kind == WaitKind::Decision && !SilentDeciders().empty()) return DecideForSilent();
    Feed(GameInput::Timeout(m_ArmedSeq));
}

// The silent players whose answer the decision awaited waits for.
std::vector<std::string> RulesGame::SilentDeciders() const {
    std::vector<std::string> ids;
    const auto& wait = m_State.wait;
    for (std::size_t i = 0; i < m_State.players.size(); ++i) {
        const auto& p = m_State.players[i];
        const bool asked = wait.decision == Decision::OrderDice ? p.orderRoll == 0 : wait.player == static_cast<int>(i);
        if (asked && p.silent && p.Active()) ids.push_back(p.id);
    }
    return ids;
}

void RulesGame::DecideForSilent() {
    const std::uint64_t seq = m_State.wait.seq;
    for (const auto& id : SilentDeciders())
        for (auto& answer : m_StandIns->TakeAnswers(id)) {
            if (m_Ended || m_State.wait.seq != seq) break;
            const auto* cmd = answer.if_contains("cmd");
            if (cmd == nullptr || !cmd->is_string()) continue;
            Feed(GameInput::Request(id, std::string(cmd->as_string()), std::move(answer)));
        }
    if (!m_Ended && m_State.wait.seq == seq) Feed(GameInput::Timeout(seq));
}

void RulesGame::Feed(const GameInput& input) {
    if (m_Ended) return;
    std::vector<bool> silent;
    for (const auto& p : m_State.players) silent.push_back(p.silent);
    const auto result = m_Rules.Step(m_State, input);
    for (std::size_t i = 0; i < silent.size(); ++i) {
        const auto& p = m_State.players[i];
        if (p.silent == silent[i]) continue;
        Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": player " + p.id +
                          (p.silent ? " is silent: the game no longer waits for its end codes and takes its decisions after a short timeout"
                                    : " is heard from again: the game waits for it again"));
    }
    std::vector<boost::json::object> bodies;
    bodies.reserve(result.messages.size());
    for (const auto& message : result.messages) bodies.push_back(GameWire::Body(message));
    if (m_Recorder && !result.refused) m_Recorder->Step(input, result.messages, bodies);
    if (result.question) {
        m_Question.clear();
        for (std::size_t i = *result.question; i < bodies.size(); ++i) m_Question.emplace_back(result.messages[i].to, bodies[i]);
    } else if (m_State.wait.kind != WaitKind::Decision) {
        m_Question.clear();
    }
    for (std::size_t i = 0; i < result.messages.size(); ++i) {
        m_StandIns->Hear(result.messages[i].to, bodies[i]);
        if (result.messages[i].to.empty()) m_Room.Broadcast(bodies[i]);
        else m_Room.SendTo(result.messages[i].to, bodies[i]);
    }
    if (m_State.phase == Phase::Over) {
        m_Ended = true;
        if (m_Recorder) m_Recorder->Finish(m_State, m_Rules);
        m_Room.EndGame();
        return;
    }
    Arm();
}

void RulesGame::Arm() {
    const auto& wait = m_State.wait;
    if (wait.kind == WaitKind::None || wait.seq == m_ArmedSeq) return;
    m_ArmedSeq = wait.seq;
    m_Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.timeoutMs);
}

GameFactory MakeRulesGameFactory(GameOptions options, std::shared_ptr<GameRecords> records, std::uint64_t seed) {
    auto rules = std::make_shared<GameRules>(Board::BuiltIn(), options);
    auto seeds = std::make_shared<std::mt19937_64>(seed != 0 ? seed : std::random_device{}());
    return [rules, seeds, records](IGameRoom& room) -> std::unique_ptr<IGame> {
        const std::uint64_t gameSeed = (*seeds)();
        const auto makeGame = [&](IGameRoom& table) -> std::unique_ptr<IGame> {
            return std::make_unique<RulesGame>(table, *rules, gameSeed, records);
        };
        for (const auto* member : room.GetRoom().Members())
            if (member->bot) return std::make_unique<BotPlayers>(room, rules->GetBoard(), gameSeed, makeGame);
        return makeGame(room);
    };
}

}  // namespace VelmorServer
