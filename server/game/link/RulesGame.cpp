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
    : m_Room(room), m_Rules(rules), m_State(rules.NewGame(room.GetRoom().Buyin(), SeatsOf(room.GetRoom()), seed)),
      m_Bids(rules.Options().auctionBidsPerSecond), m_Records(records) {
    m_StandIns = std::make_unique<StandInBots>(m_State, rules.GetBoard(), seed);
    Engine::Log::Info("room " + room.GetRoom().Id() + ": game with seed " + std::to_string(seed));
    if (OpenLog()) Feed(GameInput::Start());
    else RetrySoon();
}

void RulesGame::RetrySoon() { m_Room.WakeAt(std::chrono::steady_clock::now() + STORE_RETRY); }

// True means the game may run: either no store was given, or the recorder is open. Releasing
// m_Records on success is what lets Feed through; on a throw it stays set, so that OnTick tries
// again.
bool RulesGame::OpenLog() {
    if (!m_Records) return true;
    try {
        m_Recorder = m_Records->Open(m_Room.GetRoom(), m_State, m_Rules.Options());
    } catch (const std::exception& e) {
        // Written on the first failure alone, as the retry comes back every 500 ms.
        if (!m_LogFailing)
            Engine::Log::Error("room " + m_Room.GetRoom().Id() +
                               ": the game store cannot begin the game's log; the game waits for it (" + e.what() + ")");
        m_LogFailing = true;
        return false;
    }
    m_Records.reset();
    return true;
}

// m_Rules refers to the object m_OwnRules holds, so m_OwnRules has to stay declared before it.
// m_Records stays null here, which leaves Feed open from the start.
RulesGame::RulesGame(IGameRoom& room, std::shared_ptr<const GameRules> rules, GameState state,
                     std::unique_ptr<GameRecorder> recorder,
                     std::vector<std::pair<std::string, boost::json::object>> question)
    : m_Room(room), m_OwnRules(std::move(rules)), m_Rules(*m_OwnRules), m_State(std::move(state)),
      m_Recorder(std::move(recorder)), m_Bids(m_Rules.Options().auctionBidsPerSecond),
      m_StandIns(std::make_unique<StandInBots>(m_State, m_Rules.GetBoard(), m_State.seed)),
      m_Question(std::move(question)) {
    Engine::Log::Info("room " + room.GetRoom().Id() + ": game with seed " + std::to_string(m_State.seed) +
                      " restored at step " + std::to_string(m_Recorder->Steps()));
    // The stand-ins have heard nothing of the game: they learn it as it stands.
    for (const auto& message : m_Rules.Snapshot(m_State)) m_StandIns->Hear(message.to, GameWire::Body(message));
    // No input is fed on restoring: the wait found in the state just gets its full timeoutMs
    // again, counted from now.
    Arm();
}

RulesGame::~RulesGame() = default;

void RulesGame::OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) {
    if (const auto it = std::find(m_Rejoining.begin(), m_Rejoining.end(), userId); it != m_Rejoining.end()) {
        // A client coming back says nothing to the game but that its board has loaded.
        const auto notice = Velmor::Protocol::Read<Velmor::Protocol::ActionEndNotice>(boost::json::value(request));
        if (cmd != Velmor::PacketNames::NotiActionEnd || notice.code != Velmor::EAction::LoadingComplete) return;
        // Taken off the list first, so that whatever the player sends from here on is handled as
        // ordinary play.
        m_Rejoining.erase(it);
        SendGameAsItStands(userId);
        return;
    }
    auto input = GameInput::Request(userId, std::string(cmd), request);
    // The order of the tests matters: the allowance is not asked about bots or about requests
    // after the end.
    if (!m_Ended && !IsServerBot(userId) && !m_Bids.Admit(userId, cmd, input.body)) return RefuseBid(userId, cmd);
    // A silent player that sends anything is waited for again from the next step on.
    const int p = m_Rules.PlayerIndex(m_State, userId);
    // The return is a step of its own ahead of the request, so the log holds both in the order
    // they took effect.
    if (p >= 0 && m_State.players[static_cast<std::size_t>(p)].silent) Feed(GameInput::Back(userId));
    Feed(input);
}

bool RulesGame::IsServerBot(const std::string& userId) const {
    for (const RoomMember* member : m_Room.GetRoom().Members())
        if (member->userId == userId) return member->bot;
    return false;
}

void RulesGame::RefuseBid(const std::string& userId, std::string_view cmd) {
    // insert() reports true just the first time for a player, which gives one log line per player
    // however many bids are refused.
    if (m_TooFast.insert(userId).second)
        Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": " + userId + " bids faster than the allowance; the excess is refused");
    Velmor::Protocol::PrintPayload print;
    print.cmd = std::string(cmd);
    print.reason = Velmor::Protocol::CodeText<Velmor::PacketReason>::Of(Velmor::PacketReason::Unknown);
    const GameMessage refusal{userId, GameAction::Of<Velmor::Action::Print>(userId, Velmor::ActionTarget::Owner, std::move(print))};
    m_Room.SendTo(userId, GameWire::Body(refusal));
}

void RulesGame::OnPlayerAway(const std::string& userId) { Feed(GameInput::Away(userId)); }

// Marks the player only; OnRequest sends the game when the loading notice comes. A user is kept in
// the list once, so the single erase there clears the mark.
void RulesGame::OnPlayerRejoined(const std::string& userId) {
    if (!m_Ended && std::find(m_Rejoining.begin(), m_Rejoining.end(), userId) == m_Rejoining.end()) m_Rejoining.push_back(userId);
}

void RulesGame::OnPlayerLeft(const std::string& userId) {
    std::erase(m_Rejoining, userId);
    Feed(GameInput::Left(userId));
}

// The order is what the client builds on: the snapshot, the end of the rejoin, then the open
// question. The Back input comes last, so that messages of that step follow the state they change.
void RulesGame::SendGameAsItStands(const std::string& userId) {
    if (m_Ended) return;
    Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": " + userId + " is sent the game as it stands");
    for (const auto& message : m_Rules.Snapshot(m_State)) m_Room.SendTo(userId, GameWire::Body(message));
    m_Room.SendTo(userId, Velmor::Protocol::Write(Velmor::Protocol::RejoinDone{}));
    const auto& wait = m_State.wait;
    const int p = m_Rules.PlayerIndex(m_State, userId);
    // A TurnDice question is repeated to whoever comes back, an OrderDice one to a player whose
    // orderRoll is still 0, and other decisions to the player they wait for.
    const bool asked = wait.kind == WaitKind::Decision &&
                       (wait.player == p || wait.decision == Decision::TurnDice ||
                        (wait.decision == Decision::OrderDice && p >= 0 && m_State.players[static_cast<std::size_t>(p)].orderRoll == 0));
    if (asked)
        for (const auto& [to, body] : m_Question)
            if (to.empty() || to == userId) m_Room.SendTo(userId, body);
    Feed(GameInput::Back(userId));
}

// Handles the reasons for a tick in turn: a log not yet begun, a start not yet stored, an expired
// wait. Wakes are not cancelled when a wait is answered early, so a tick may be stale; the seq and
// deadline tests let it pass without effect.
void RulesGame::OnTick(std::chrono::steady_clock::time_point now) {
    if (m_Records) {
        if (OpenLog()) Feed(GameInput::Start());
        else RetrySoon();
        return;
    }
    // Feed returned before Arm when the start was not stored, so there is no deadline yet and the
    // tests below would not bring the start back.
    if (m_Recorder && m_Recorder->Steps() == 0 && !m_Ended) return Feed(GameInput::Start());   // the store missed it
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
        // Several players can owe an OrderDice roll at once, hence the test on each one's roll;
        // other decisions have the one player in wait.player.
        const bool asked = wait.decision == Decision::OrderDice ? p.orderRoll == 0 : wait.player == static_cast<int>(i);
        if (asked && p.silent && p.Active()) ids.push_back(p.id);
    }
    return ids;
}

// The seq tells whether the question is still the same after each answer. If wait 12 has two
// answers and the first leads to wait 13, the second is skipped and so is the timeout; if the wait
// is still 12 at the end, Timeout(12) settles it.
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
    if (m_Ended || m_Records) return;   // over, or waiting for its log
    // Step changes m_State in place, so the flags are copied beforehand to find out below who fell
    // silent or came back.
    std::vector<bool> silent;
    for (const auto& p : m_State.players) silent.push_back(p.silent);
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
    for (std::size_t i = 0; i < silent.size() && i < m_State.players.size(); ++i) {
        const auto& p = m_State.players[i];
        if (p.silent == silent[i]) continue;
        Engine::Log::Info("room " + m_Room.GetRoom().Id() + ": player " + p.id +
                          (p.silent ? " is silent: the game no longer waits for its end codes and takes its decisions after a short timeout"
                                    : " is heard from again: the game waits for it again"));
    }
    // result.question is the index of the first message of the question, which runs to the end:
    // with 5 messages and index 3, messages 3 and 4 are kept. A step that asks nothing while a
    // decision is still open leaves the kept question alone.
    if (result.question) {
        m_Question.clear();
        for (std::size_t i = *result.question; i < bodies.size(); ++i) m_Question.emplace_back(result.messages[i].to, bodies[i]);
    } else if (m_State.wait.kind != WaitKind::Decision) {
        m_Question.clear();
    }
    std::size_t sent = result.messages.size();
    // The count belongs to one wait and restarts with a new seq. With a limit of 3, the first
    // three refusals carry the question along and from the fourth only message 0 goes out.
    if (result.refused && sent > 1) {   // the refusal, then the question again
        if (m_AskedAgainSeq != m_State.wait.seq) {
            m_AskedAgainSeq = m_State.wait.seq;
            m_AskedAgain = 0;
        }
        if (++m_AskedAgain > ASK_AGAIN_LIMIT) sent = 1;
    }
    for (std::size_t i = 0; i < sent; ++i) {
        m_StandIns->Hear(result.messages[i].to, bodies[i]);
        if (result.messages[i].to.empty()) m_Room.Broadcast(bodies[i]);
        else m_Room.SendTo(result.messages[i].to, bodies[i]);
    }
    if (m_State.phase == Phase::Over) {
        m_Ended = true;
        // The lobby's link merely sets a flag here, so this object is still alive when the call
        // returns; the lobby destroys it afterwards.
        m_Room.EndGame();
        return;
    }
    Arm();
}

// A wait that is already armed keeps its deadline, so refused answers and steps that leave the
// wait unchanged do not buy the player more time.
void RulesGame::Arm() {
    const auto& wait = m_State.wait;
    if (wait.kind == WaitKind::None || wait.seq == m_ArmedSeq) return;
    m_ArmedSeq = wait.seq;
    m_Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.timeoutMs);
    m_Room.WakeAt(m_Deadline);
}

// The rules and the generator are shared, so copies of the returned function draw from one
// sequence of seeds. The games made here keep a plain reference to the rules, so the factory must
// outlive them.
GameFactory MakeRulesGameFactory(GameOptions options, std::shared_ptr<GameRecords> records, std::uint64_t seed) {
    auto rules = std::make_shared<GameRules>(Board::BuiltIn(), options);
    auto seeds = std::make_shared<std::mt19937_64>(seed != 0 ? seed : std::random_device{}());
    return [rules, seeds, records](IGameRoom& room) -> std::unique_ptr<IGame> {
        const std::uint64_t gameSeed = (*seeds)();
        const auto makeGame = [&](IGameRoom& table) -> std::unique_ptr<IGame> {
            return std::make_unique<RulesGame>(table, *rules, gameSeed, records);
        };
        // One bot among the members is enough for a BotPlayers, which gets makeGame rather than a
        // finished game.
        for (const auto* member : room.GetRoom().Members())
            if (member->bot) return std::make_unique<BotPlayers>(room, rules->GetBoard(), gameSeed, makeGame);
        return makeGame(room);
    };
}

}  // namespace VelmorServer
