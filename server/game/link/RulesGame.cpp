#include "server/game/link/RulesGame.h"

#include "server/game/GameWire.h"
#include "server/game/link/BotPlayers.h"
#include "server/game/link/GameRecords.h"
#include "server/lobby/Room.h"

#include "engine/log/Log.h"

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
    : m_Room(room), m_Rules(rules), m_State(rules.NewGame(room.GetRoom().Buyin(), SeatsOf(room.GetRoom()), seed)),
      m_Bids(rules.Options().auctionBidsPerSecond), m_Records(records) {
    Engine::Log::Info("room " + room.GetRoom().Id() + ": game with seed " + std::to_string(seed));
    if (OpenLog()) Feed(GameInput::Start());
    else RetrySoon();
}

void RulesGame::RetrySoon() { m_Room.WakeAt(std::chrono::steady_clock::now() + STORE_RETRY); }

bool RulesGame::OpenLog() {
    if (!m_Records) return true;
    try {
        m_Recorder = m_Records->Open(m_Room.GetRoom(), m_State, m_Rules.Options());
    } catch (const std::exception& e) {
        if (!m_LogFailing)
            Engine::Log::Error("room " + m_Room.GetRoom().Id() +
                               ": the game store cannot begin the game's log; the game waits for it (" + e.what() + ")");
        m_LogFailing = true;
        return false;
    }
    m_Records.reset();
    return true;
}

RulesGame::RulesGame(IGameRoom& room, std::shared_ptr<const GameRules> rules, GameState state,
                     std::unique_ptr<GameRecorder> recorder)
    : m_Room(room), m_OwnRules(std::move(rules)), m_Rules(*m_OwnRules), m_State(std::move(state)),
      m_Recorder(std::move(recorder)), m_Bids(m_Rules.Options().auctionBidsPerSecond) {
    Engine::Log::Info("room " + room.GetRoom().Id() + ": game with seed " + std::to_string(m_State.seed) +
                      " restored at step " + std::to_string(m_Recorder->Steps()));
    Arm();
}

RulesGame::~RulesGame() = default;

void RulesGame::OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) {
    auto input = GameInput::Request(userId, std::string(cmd), request);
    if (!m_Ended && !IsServerBot(userId) && !m_Bids.Admit(userId, cmd, input.body)) return RefuseBid(userId, cmd);
    Feed(input);
}

bool RulesGame::IsServerBot(const std::string& userId) const {
    for (const RoomMember* member : m_Room.GetRoom().Members())
        if (member->userId == userId) return member->bot;
    return false;
}

void RulesGame::RefuseBid(const std::string& userId, std::string_view cmd) {
    if (m_TooFast.insert(userId).second)
        Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": " + userId + " bids faster than the allowance; the excess is refused");
    Velmor::Protocol::PrintPayload print;
    print.cmd = std::string(cmd);
    print.reason = Velmor::Protocol::CodeText<Velmor::PacketReason>::Of(Velmor::PacketReason::Unknown);
    const GameMessage refusal{userId, GameAction::Of<Velmor::Action::Print>(userId, Velmor::ActionTarget::Owner, std::move(print))};
    m_Room.SendTo(userId, GameWire::Body(refusal));
}

void RulesGame::OnPlayerLeft(const std::string& userId) { Feed(GameInput::Left(userId)); }

void RulesGame::OnTick(std::chrono::steady_clock::time_point now) {
    if (m_Records) {
        if (OpenLog()) Feed(GameInput::Start());
        else RetrySoon();
        return;
    }
    if (m_Recorder && m_Recorder->Steps() == 0 && !m_Ended) return Feed(GameInput::Start());   // the store missed it
    if (m_Ended || m_State.wait.kind == WaitKind::None || m_State.wait.seq != m_ArmedSeq || now < m_Deadline) return;
    Feed(GameInput::Timeout(m_ArmedSeq));
}

void RulesGame::Feed(const GameInput& input) {
    if (m_Ended || m_Records) return;   // over, or waiting for its log
    const auto result = m_Rules.Step(m_State, input);
    if (!result.error.empty()) Engine::Log::Error("room " + m_Room.GetRoom().Id() + ": " + result.error);
    std::vector<boost::json::object> bodies;
    bodies.reserve(result.messages.size());
    for (const auto& message : result.messages) bodies.push_back(GameWire::Body(message));
    // The log first: a step the store did not take is not sent, and the game stays where the
    // store has it (a timeout comes again on the next tick; a request is dropped, and the wait it
    // answered runs out as usual).
    if (m_Recorder && !result.refused && !m_Recorder->Step(input, bodies, m_State, m_Rules)) {
        m_State = m_Recorder->Rebuild(m_Rules);
        RetrySoon();   // the clock comes back to try the wait's timeout (or the start) again
        return;
    }
    std::size_t sent = result.messages.size();
    if (result.refused && sent > 1) {   // the refusal, then the question again
        if (m_AskedAgainSeq != m_State.wait.seq) {
            m_AskedAgainSeq = m_State.wait.seq;
            m_AskedAgain = 0;
        }
        if (++m_AskedAgain > ASK_AGAIN_LIMIT) sent = 1;
    }
    for (std::size_t i = 0; i < sent; ++i) {
        if (result.messages[i].to.empty()) m_Room.Broadcast(bodies[i]);
        else m_Room.SendTo(result.messages[i].to, bodies[i]);
    }
    if (m_State.phase == Phase::Over) {
        m_Ended = true;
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
    m_Room.WakeAt(m_Deadline);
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
