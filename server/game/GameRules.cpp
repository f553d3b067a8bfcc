/*
 * Plays a board game as a step function: a state and one input go in, a new state and the messages
 * to send come out. GameRules::Step lets a Worker change a copy of the state and keeps the copy
 * only when the input is accepted. The Worker applies the input, then Run takes steps from the
 * front of the agenda until one leaves a wait: end codes owed by clients, a decision owed by a
 * player, or an auction tick. Steps put their consequences at the front with Then, and an empty
 * agenda during play ends the turn. Chance comes from the generator held in the state, so changing
 * the number or order of draws changes what a given seed plays.
 */
#include "server/game/GameRules.h"

#include "core/Action.h"
#include "core/ActionTarget.h"
#include "core/EnumName.h"
#include "core/JailSolution.h"
#include "core/PacketNames.h"
#include "core/PacketReason.h"
#include "core/PrintType.h"
#include "core/UserAction.h"
#include "core/VictoryCount.h"
#include "core/eBankruptReason.h"
#include "core/eGameResult.h"
#include "rules/Utility.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace VelmorServer {

namespace json = boost::json;
using Velmor::Action;
using Velmor::ActionTarget;
using Velmor::CardCode;
using Velmor::EAction;
using Velmor::JailSolution;
using Velmor::PacketReason;
using Velmor::PrintType;
using Velmor::TileType;
using Velmor::UserAction;
using Velmor::Common::Utility;
namespace Names = Velmor;

namespace {

// Building slots 0 to 3 are the land and its ordinary buildings; slots from this one up to 6 are
// landmarks, which need the first four to stand already.
constexpr int LANDMARK_FIRST = 4;
// Upper bound for the olympic and the event factor of a tile taken singly. Their product may
// exceed it; Ratio caps the combined value at eight times this, 128.
constexpr double MAX_RATIO = 16.0;
// Loaded into jailTurns on arrival. Each failed roll takes one off: 3, 2, 1, and the third failure
// brings it to 0 and frees the player.
constexpr int JAIL_ATTEMPTS = 3;

// Lenient reading of request members: clients write every scalar as a JSON string.
std::optional<std::int64_t> ReadInt(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr) return std::nullopt;
    if (v->is_int64()) return v->as_int64();
    // An unsigned value above INT64_MAX falls through to the empty result instead of wrapping to a
    // negative number.
    if (v->is_uint64() && v->as_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(v->as_uint64());
    if (v->is_string()) {
        const auto& s = v->as_string();
        std::int64_t n = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be the number. "12" gives 12, while "12a" stops before the end, ""
        // has no digits and a number too large sets an error, so all three count as missing.
        if (ec == std::errc() && ptr == s.data() + s.size() && !s.empty()) return n;
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return std::string(v->as_string());
}

// "buildinglevel": an array of levels (numbers or decimal strings), or the string "[]".
std::optional<std::vector<int>> ReadLevels(const json::object& o) {
    const auto* v = o.if_contains("buildinglevel");
    if (v == nullptr) return std::nullopt;
    if (v->is_string()) {
        // An empty list is a valid answer and means that nothing is bought; it differs from the
        // missing result, which makes the purchase request refused.
        if (v->as_string() == "[]" || v->as_string().empty()) return std::vector<int>{};
        return std::nullopt;
    }
    if (!v->is_array()) return std::nullopt;
    std::vector<int> levels;
    for (const auto& e : v->as_array()) {
        // Each element is wrapped in a small object so that ReadInt's rules for numbers and
        // decimal strings apply to it too.
        json::object holder;
        holder["x"] = e;
        const auto n = ReadInt(holder, "x");
        // BuyLand uses these values as indexes into a tile's buildings without checking them
        // again, so the range 0 to 6 must be enforced here. One bad element rejects the whole
        // list. Duplicates pass and are caught by BuyLand.
        if (!n || *n < 0 || *n > 6) return std::nullopt;
        levels.push_back(static_cast<int>(*n));
    }
    return levels;
}

// Active cards are kept in the player's single card slot until something uses them up; the others
// take effect when they are collected. CollectCard, the check of the client's choice and the
// default for a silent player all depend on this split.
bool IsActiveCard(CardCode card) {
    switch (card) {
    case CardCode::Tollexemption:
    case CardCode::Tollhalf:
    case CardCode::Escape:
    case CardCode::__Reflect:
    case CardCode::__Defense: return true;
    default: return false;
    }
}

// DrawCard draws uniformly from 0 to 18 and casts the number to a card, so the card codes that can
// be drawn must stay contiguous from 0 for this count to cover them.
constexpr int CARD_COUNT = 19;

// Full speaks of the land and ordinary buildings only. A tile can be full and still have a
// landmark on offer; only full together with HasLandmark leaves nothing to buy.
bool IsFull(const TileState& t) { return t.buildings[0] >= 1 && t.buildings[1] >= 1 && t.buildings[2] >= 1 && t.buildings[3] >= 1; }
bool HasLandmark(const TileState& t) { return t.buildings[4] >= 1 || t.buildings[5] >= 1 || t.buildings[6] >= 1; }

// The work of one step on one state.
class Worker {
public:
    // Holds references to the rules, the state and the message list, so all three must outlive the
    // worker. Step gives it the working copy, never the caller's state.
    Worker(const GameRules& rules, GameState& state, std::vector<GameMessage>& out)
        : m_Rules(rules), m_Board(rules.GetBoard()), m_Options(rules.Options()), s(state), m_Out(out) {}

    // Returns false when the input is refused or dropped (the caller then restores the state).
    bool Handle(const GameInput& input);

private:
    // --- output -------------------------------------------------------------------------
    void Send(json::object body, const std::string& to = {}) {
        body["result"] = 1;
        m_Out.push_back({to, std::move(body)});
    }
    void SendAction(int owner, Action action, ActionTarget target, json::object arg, const std::string& to = {}) {
        json::object body;
        body["cmd"] = Names::PacketNames::PlayerAction;
        // A negative owner is legal here, as s.current is -1 before the first turn. Without the
        // test Id would index the player list with it.
        body["owner"] = owner >= 0 ? Id(owner) : std::string();
        body["action"] = Names::ToInt(action);
        body["target"] = Names::ToInt(target);
        body["arg"] = std::move(arg);
        Send(std::move(body), to);
    }
    void Refuse(const std::string& userId, std::string_view cmd, PacketReason reason) {
        // Messages already produced for this input are dropped, because the state they describe is
        // dropped too. The refusal is kept apart in m_Refusal, and Step sends it alone, addressed
        // to the user who asked.
        m_Out.clear();
        json::object arg;
        arg["cmd"] = cmd;
        arg["reason"] = Names::ToInt(reason);
        json::object body;
        body["cmd"] = Names::PacketNames::PlayerAction;
        body["owner"] = userId;
        body["action"] = Names::ToInt(Action::Print);
        body["target"] = Names::ToInt(ActionTarget::Owner);
        body["arg"] = std::move(arg);
        body["result"] = 1;
        m_Refusal = GameMessage{userId, std::move(body)};
    }

public:
    std::optional<GameMessage> m_Refusal;

private:
    const std::string& Id(int p) const { return s.players[static_cast<std::size_t>(p)].id; }
    PlayerState& P(int p) { return s.players[static_cast<std::size_t>(p)]; }
    TileState& T(int t) { return s.tiles[static_cast<std::size_t>(t)]; }
    const std::string& TileId(int t) const { return m_Board.At(t).ObjectID; }
    int PlayerCount() const { return static_cast<int>(s.players.size()); }

    json::array Lands(int p) const {
        json::array lands;
        for (int t = 0; t < m_Board.Size(); ++t)
            if (s.tiles[static_cast<std::size_t>(t)].owner == p) lands.emplace_back(TileId(t));
        return lands;
    }
    json::array Resorts(int p) const {
        json::array list;
        for (int t : m_Board.Resorts())
            if (s.tiles[static_cast<std::size_t>(t)].owner == p) list.emplace_back(TileId(t));
        return list;
    }
    // One 0 or 1 for each building slot, unlike StandingLevels, which lists the numbers of the
    // occupied slots. A tile with land and the first building starts 1, 1, 0 here and is [0, 1]
    // there.
    json::array BuildingList(int t) const {
        json::array list;
        for (auto b : s.tiles[static_cast<std::size_t>(t)].buildings) list.emplace_back(b >= 1 ? 1 : 0);
        return list;
    }
    json::array StandingLevels(int t) const {
        json::array list;
        const auto& b = s.tiles[static_cast<std::size_t>(t)].buildings;
        for (int level = 0; level < 7; ++level)
            if (b[static_cast<std::size_t>(level)] >= 1) list.emplace_back(level);
        return list;
    }
    std::int64_t LevelPrice(int t, int level) const { return Utility::GetPrice(s.buyIn, m_Board.At(t), level); }

    void SendPlayerInfo() {
        json::array info;
        for (int p = 0; p < PlayerCount(); ++p) {
            json::object o;
            o["id"] = Id(p);
            o["marble"] = s.players[static_cast<std::size_t>(p)].cash;
            o["LandList"] = Lands(p);
            o["Total"] = m_Rules.TotalAssets(s, p);
            info.emplace_back(std::move(o));
        }
        json::object arg;
        arg["info"] = std::move(info);
        SendAction(s.current, Action::PlayerInfo, ActionTarget::Every, std::move(arg));
    }
    void SendTileInfo() {
        json::array info;
        for (int t = 0; t < m_Board.Size(); ++t) {
            if (!m_Board.IsProperty(t)) continue;
            json::object o;
            o["landID"] = TileId(t);
            o["IsMonopoly"] = m_Rules.IsMonopoly(s, t);
            o["ratio"] = m_Rules.Ratio(s, t);
            info.emplace_back(std::move(o));
        }
        json::object arg;
        arg["info"] = std::move(info);
        SendAction(s.current, Action::TileInfo, ActionTarget::Every, std::move(arg));
    }
    void SendPrint(PrintType type, int owner) {
        json::object arg;
        arg["msg"] = Names::ToInt(type);
        SendAction(owner, Action::Print, ActionTarget::Every, std::move(arg));
        // Clients acknowledge a printed notice with the ERROR code, so the game pauses until each
        // one has shown it or the wait times out.
        WaitCodes(EAction::ERROR);
    }

    // --- money ------------------------------------------------------------------------------
    void BankPays(int p, std::int64_t amount) {
        P(p).cash += amount;
        s.paidByBank += amount;
    }
    void PayBank(int p, std::int64_t amount) {
        P(p).cash -= amount;
        s.paidToBank += amount;
    }
    void Transfer(int from, int to, std::int64_t amount) {
        P(from).cash -= amount;
        P(to).cash += amount;
    }

    // --- waits -------------------------------------------------------------------------------
    void NewWait(WaitKind kind, std::int64_t timeoutMs) {
        s.wait = Wait{};
        s.wait.kind = kind;
        s.wait.timeoutMs = timeoutMs;
        s.wait.seq = s.nextSeq++;
    }
    // Every client still in the room owes `code` (`times` times).
    void WaitCodes(EAction code, int times = 1) {
        // Codes are added to an end-code wait that is already open, so one step can ask for
        // several and all must arrive before the game goes on. The first call fixes the timeout
        // for the whole batch; any other kind of wait is replaced.
        if (s.wait.kind != WaitKind::EndCodes) NewWait(WaitKind::EndCodes, m_Options.endCodeTimeoutMs);
        for (int p = 0; p < PlayerCount(); ++p)
            if (!P(p).left)
                for (int i = 0; i < times; ++i) s.wait.codes.emplace_back(p, code);
    }
    // Used where only one client has something to finish. A player who has left owes nothing, and
    // if no code is added the wait stays empty and Run clears it.
    void WaitCodeFrom(int p, EAction code) {
        if (s.wait.kind != WaitKind::EndCodes) NewWait(WaitKind::EndCodes, m_Options.endCodeTimeoutMs);
        if (!P(p).left) s.wait.codes.emplace_back(p, code);
    }
    // A question replaces an open wait, including codes still owed. Steps that wait for codes
    // therefore leave the question to a later step queued with Then, and what the answer will need
    // (tile, amount, other player, value) is stored in the wait.
    void Ask(Decision decision, int player, int tile = -1, std::int64_t amount = 0, int other = -1, int value = 0) {
        NewWait(WaitKind::Decision, m_Options.decisionTimeoutMs);
        s.wait.decision = decision;
        s.wait.player = player;
        s.wait.tile = tile;
        s.wait.amount = amount;
        s.wait.other = other;
        s.wait.value = value;
    }
    void ClearWait() { s.wait = Wait{}; }

    // --- the agenda ----------------------------------------------------------------------------
    void Then(std::initializer_list<Step> steps) { s.agenda.insert(s.agenda.begin(), steps.begin(), steps.end()); }
    // The rest of the turn is void; departures still to be handled are not part of the turn.
    void VoidTurn() {
        std::erase_if(s.agenda, [](const Step& step) { return step.kind != StepKind::Bankrupt && step.kind != StepKind::CheckWin; });
    }
    void Run();
    void Execute(const Step& step);
    // True when an open question can no longer be answered. The order dice are asked of everybody
    // at once, so there it means that nobody still present has yet to roll; otherwise it means
    // that the one player asked is no longer active.
    bool DecisionMakerGone() const {
        if (s.wait.kind != WaitKind::Decision) return false;
        if (s.wait.decision == Decision::OrderDice) {
            for (const auto& p : s.players)
                if (!p.left && p.orderRoll == 0) return false;
            return true;
        }
        return s.wait.player >= 0 && !s.players[static_cast<std::size_t>(s.wait.player)].Active();
    }

    // --- flow ------------------------------------------------------------------------------------
    void StartOrdering();
    void RollOrder(int p);
    void FinishOrdering();
    void SendOrderList();
    void BeginTurn();
    void RollTurnDice();
    void EndTurn();
    std::array<int, 2> RollDice(int p);
    void Walk(int p, int steps);
    void TravelTo(int p, int tile, bool salary);
    void ResolveLanding(int p);
    void OfferBuy(int p, int tile);
    bool BuyLand(int p, const std::vector<int>& levels);
    void OfferUseTollCard(int p, int tile, int owner);
    void PayToll(int p, int owner, std::int64_t amount, int card);
    void OfferTakeover(int p, int tile, int owner);
    void DoTakeover(int p, int tile);
    void SellForShortfall(int p, std::int64_t needed);
    void SellTile(int owner, int tile, Action shown);
    void DrawCard(int p);
    void CollectCard(int p, CardCode card, UserAction choice);
    void ApplyCard(int p, CardCode card);
    bool Defended(int attacker, int target);
    void StartWorldTour(int p);
    void StartOlympic(int p);
    void HoldOlympic(int p, int tile);
    void StartAuction(int p);
    void OpenAuction(int p, int tile);
    void AuctionTick();
    void CloseAuction();
    void Bankrupt(int p, Velmor::eBankruptReason reason);
    void CheckWin();
    void Finish(Velmor::eGameResult result, int winner);
    int TopOwnTile(int p, bool allowLandmark) const;
    int CheapestOwnTile(int p) const;

    // --- decisions -----------------------------------------------------------------------------
    bool Request(const std::string& userId, int p, const std::string& cmd, const json::object& body);
    bool EndCode(int p, EAction code);
    void Timeout();
    void DefaultDecision();
    void PlayerLeft(int p);

    const GameRules& m_Rules;
    const Board& m_Board;
    const GameOptions& m_Options;
    GameState& s;
    std::vector<GameMessage>& m_Out;
};

// ------------------------------------------------------------------------------------------------

bool Worker::Handle(const GameInput& input) {
    switch (input.kind) {
    case GameInput::Kind::Start:
        // Start is accepted once: after it a wait is open or the phase has moved on, so a second
        // Start is dropped.
        if (s.phase != Phase::Loading || s.wait.kind != WaitKind::None) return false;
        // Opened before WaitCodes, which then finds an end-code wait and adds to it. In the other
        // order the loading codes would run on the ordinary end-code timeout.
        NewWait(WaitKind::EndCodes, m_Options.loadingTimeoutMs);
        s.wait.decision = Decision::Loading;
        WaitCodes(EAction::LoadingComplete);
        Then({Step{StepKind::StartOrdering}});
        Run();
        return true;
    case GameInput::Kind::Timeout:
        // A timeout counts only for the wait it was started for. One that arrives after the answer
        // carries an old number and is dropped, so it cannot decide the next question.
        if (s.phase == Phase::Over || input.seq != s.wait.seq || s.wait.kind == WaitKind::None) return false;
        Timeout();
        Run();
        return true;
    case GameInput::Kind::Left: {
        const int p = m_Rules.PlayerIndex(s, input.userId);
        // After the result nothing a departure could change is left.
        if (p < 0 || P(p).left || s.phase == Phase::Over) return false;
        PlayerLeft(p);
        Run();
        return true;
    }
    case GameInput::Kind::Request: {
        const int p = m_Rules.PlayerIndex(s, input.userId);
        if (p < 0 || P(p).left) return false;
        if (s.phase == Phase::Over) {
            // A late request still gets an answer after the end of the game, while notifications
            // are dropped without a word. Both return false, so the finished state stays as it is.
            if (input.cmd.rfind("req_", 0) == 0) Refuse(input.userId, input.cmd, PacketReason::Unknown);
            return false;
        }
        if (!Request(input.userId, p, input.cmd, input.body)) return false;
        Run();
        return true;
    }
    }
    return false;
}

// Drives the game forward after an accepted input and stops when somebody has to act. The round
// limit keeps steps that go on queueing each other from holding the caller forever.
void Worker::Run() {
    for (int guard = 0; guard < 10000; ++guard) {
        if (s.phase == Phase::Over) {
            ClearWait();
            s.agenda.clear();
            return;
        }
        // An end-code wait with nothing left in it is over. This happens when the last code
        // arrives, when the player owing it leaves, or when nobody owed one from the start.
        if (s.wait.kind == WaitKind::EndCodes && s.wait.codes.empty()) ClearWait();
        // The default may itself open a question whose player is gone, so the loop starts again
        // and looks at the new wait before any step runs.
        if (DecisionMakerGone()) {
            DefaultDecision();
            continue;
        }
        if (s.wait.kind != WaitKind::None) return;
        // Nothing left to do during play means that the turn is complete, so the step that leads
        // to the next one is supplied here. Steps need not end the turn themselves. In other
        // phases the game just waits for input.
        if (s.agenda.empty()) {
            if (s.phase != Phase::Play) return;
            s.agenda.push_back(Step{StepKind::EndTurn});
        }
        // Copied out before the pop, since the queue element is destroyed by it and Execute
        // changes the agenda through Then.
        const Step step = s.agenda.front();
        s.agenda.pop_front();
        Execute(step);
    }
}

void Worker::Execute(const Step& step) {
    const bool playerGone = step.player >= 0 && !P(step.player).Active();
    // These steps belong to the game and not to an active player, so they run before the check for
    // a departed one. Bankrupt in particular is queued for players who have just left and would
    // otherwise never be carried out.
    switch (step.kind) {
    case StepKind::StartOrdering: StartOrdering(); return;
    case StepKind::SendOrderList: SendOrderList(); return;
    case StepKind::BeginTurn: BeginTurn(); return;
    case StepKind::EndTurn: EndTurn(); return;
    case StepKind::CheckWin: CheckWin(); return;
    case StepKind::Bankrupt: Bankrupt(step.player, static_cast<Velmor::eBankruptReason>(step.value)); return;
    default: break;
    }
    // What was planned for a player who has since gone bankrupt or left is dropped, so the methods
    // below can rely on an active player.
    if (playerGone) return;
    switch (step.kind) {
    case StepKind::ResolveLanding: ResolveLanding(step.player); return;
    case StepKind::OfferBuy: OfferBuy(step.player, step.tile); return;
    case StepKind::OfferUseTollCard: OfferUseTollCard(step.player, step.tile, step.other); return;
    case StepKind::PayToll: PayToll(step.player, step.other, step.amount, step.value); return;
    case StepKind::OfferTakeover: OfferTakeover(step.player, step.tile, step.other); return;
    case StepKind::DrawCard: DrawCard(step.player); return;
    case StepKind::ApplyCard: ApplyCard(step.player, static_cast<CardCode>(step.value)); return;
    case StepKind::StartWorldTour: StartWorldTour(step.player); return;
    case StepKind::StartOlympic: StartOlympic(step.player); return;
    case StepKind::StartAuction: StartAuction(step.player); return;
    case StepKind::Move: Walk(step.player, step.value); return;
    // The step's value selects the manner of travel: 0 walks around the board and earns the salary
    // on the way, anything else jumps straight to the tile without it.
    case StepKind::Travel: TravelTo(step.player, step.tile, step.value == 0); return;
    default: return;
    }
}

// --- ordering ------------------------------------------------------------------------------------

void Worker::StartOrdering() {
    s.phase = Phase::Ordering;
    json::object body;
    body["cmd"] = Names::PacketNames::OrderStart;
    Send(std::move(body));
    // Player -1 means that no single player is asked: those still in may roll in any order, and
    // the question stays open until all have.
    Ask(Decision::OrderDice, -1);
}

void Worker::RollOrder(int p) {
    std::array<int, 2> dice{};
    // Ties are rolled again at once, so that every place in the order is decided by one roll.
    for (;;) {
        dice = RollDice(-1);
        const int sum = dice[0] + dice[1];
        bool tie = false;
        // Players who have not rolled hold 0, which two dice cannot give, so they never count as a
        // tie. If someone has 7 and the new dice are 3 and 4, the loop rolls again; only the final
        // roll is sent.
        for (const auto& other : s.players)
            if (other.orderRoll == sum) tie = true;
        if (!tie) break;
    }
    P(p).orderRoll = dice[0] + dice[1];
    json::object body;
    body["cmd"] = Names::PacketNames::AckOrderDice;
    body["dice"] = json::array{dice[0], dice[1]};
    body["owner"] = Id(p);
    Send(std::move(body));
}

void Worker::FinishOrdering() {
    // Every roller's client plays its own dice and reports it.
    ClearWait();
    for (int p = 0; p < PlayerCount(); ++p)
        if (!P(p).orderShown) WaitCodeFrom(p, EAction::OrderDiceEnd);
    s.order.clear();
    for (int p = 0; p < PlayerCount(); ++p) s.order.push_back(p);
    // Highest roll first. A departed player stays in the order, with roll 0 at the end if they
    // never rolled; BeginTurn skips inactive players instead of removing them.
    std::stable_sort(s.order.begin(), s.order.end(),
                     [this](int a, int b) { return s.players[static_cast<std::size_t>(a)].orderRoll > s.players[static_cast<std::size_t>(b)].orderRoll; });
    Then({Step{StepKind::SendOrderList}});
}

void Worker::SendOrderList() {
    json::object list;
    for (std::size_t i = 0; i < s.order.size(); ++i) list[std::to_string(i)] = Id(s.order[i]);
    json::object body;
    body["cmd"] = Names::PacketNames::OrderList;
    body["order_list"] = std::move(list);
    Send(std::move(body));
    WaitCodes(EAction::OrderComplete);
    s.phase = Phase::Play;
    s.turnIndex = 0;
    // With no current player, BeginTurn starts at place 0 of the order instead of moving on by
    // one.
    s.current = -1;
    Then({Step{StepKind::BeginTurn}});
}

// --- turns ---------------------------------------------------------------------------------------

std::array<int, 2> Worker::RollDice(int p) {
    std::uniform_int_distribution<int> die(1, 6);
    std::array<int, 2> dice{};
    for (auto& d : dice) {
        if (!s.scriptedDice.empty()) {
            d = s.scriptedDice.front();
            s.scriptedDice.pop_front();
        } else {
            d = die(s.rng);
        }
    }
    if (p >= 0 && P(p).blessed) {
        // The blessing is used up by this roll whether or not it helps. It gives an even chance of
        // copying the first die to the second, which forces a double: 2 and 5 become 2 and 2.
        P(p).blessed = false;
        if (std::uniform_int_distribution<int>(0, 1)(s.rng) == 1) dice[1] = dice[0];
    }
    return dice;
}

// Settles whose turn it is, counts it, and asks either for the jail solution or for the dice.
// Three cases meet here: the same player going on after leaving jail (sameTurn), an extra turn for
// a double (doubleTurn), and the next player in the order.
void Worker::BeginTurn() {
    // Nobody (or one player) left to play: the game is over before anyone rolls again.
    CheckWin();
    if (s.phase == Phase::Over) return;
    // The flag is read once and then cleared, so it covers just this call. If the player went out
    // in between, it is ignored and the turn passes on.
    const bool sameTurn = s.sameTurn && s.current >= 0 && P(s.current).Active();
    s.sameTurn = false;
    // The turn moves on when there is no current player yet, no extra turn was earned, or the
    // current player is out. Only then is the count of doubles reset, which lets a third double in
    // a row be recognised across extra turns.
    if (!sameTurn && (s.current < 0 || !s.doubleTurn || !P(s.current).Active())) {
        s.doubleTurn = false;
        s.doubles = 0;
        if (s.current >= 0) s.turnIndex = (s.turnIndex + 1) % static_cast<int>(s.order.size());
        else s.turnIndex = 0;
        // Skips inactive players, wrapping at the end of the order: with 4 places, index 3 goes to
        // 0. The CheckWin above leaves at least two active players, so an active one is found.
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            if (P(s.order[static_cast<std::size_t>(s.turnIndex)]).Active()) break;
            s.turnIndex = (s.turnIndex + 1) % static_cast<int>(s.order.size());
        }
        s.current = s.order[static_cast<std::size_t>(s.turnIndex)];
    }
    // Kept in a local for the Turn message, because the stored flag must be cleared now; the
    // coming roll sets it again if it is another double.
    const bool doubleTurn = s.doubleTurn && !sameTurn;
    s.doubleTurn = false;
    if (!sameTurn) {
        // The limit ends the game before a turn past it begins: the record counts the turns played.
        if (s.turnCount >= m_Options.maxTurns) {
            Finish(Velmor::eGameResult::None, -1);
            return;
        }
        // An extra turn for a double counts as a turn towards the limit, while going on after
        // leaving jail does not.
        ++s.turnCount;
    }
    const int p = s.current;
    // A player who has just bought or used a card to get out comes back here with sameTurn set and
    // goes straight to the dice.
    if (P(p).jailTurns > 0 && !sameTurn) {
        json::object solution;
        // The number of attempts still open, sent as text. The card is listed below only when the
        // player holds it, so the client offers just the ways that Request will accept.
        solution["dice"] = std::to_string(P(p).jailTurns);
        solution["marble"] = Utility::GetJailEscapeCost(s.buyIn);
        if (P(p).card == CardCode::Escape) solution["card"] = Names::ToInt(CardCode::Escape);
        json::object body;
        body["cmd"] = Names::PacketNames::Jail;
        body["owner"] = Id(p);
        body["solution"] = std::move(solution);
        Send(std::move(body));
        Ask(Decision::Jail, p);
        return;
    }
    json::object body;
    body["cmd"] = Names::PacketNames::Turn;
    body["turn_owner"] = Id(p);
    body["DoubleTurn"] = doubleTurn;
    Send(std::move(body));
    Ask(Decision::TurnDice, p);
}

void Worker::RollTurnDice() {
    const int p = s.current;
    const auto dice = RollDice(p);
    s.lastDice = dice;
    json::object body;
    body["cmd"] = Names::PacketNames::AckTurnDice;
    body["dice"] = json::array{dice[0], dice[1]};
    Send(std::move(body));
    ClearWait();
    WaitCodes(EAction::TurnDiceEnd);
    if (dice[0] == dice[1]) {
        // doubleTurn is left false on this path, so the third double ends the run as well as
        // moving the player. The trailing 1 in the Travel step makes it a jump, without salary for
        // passing the start.
        if (++s.doubles >= 3) {
            // A third double in a row sends the player to the desert island.
            Then({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_Jail), -1, 0, 1},
                  Step{StepKind::ResolveLanding, p}});
            return;
        }
        s.doubleTurn = true;
    }
    // The landing is a separate step behind the move, so it is resolved after the clients have
    // reported the end of the dice and of the walk.
    Then({Step{StepKind::Move, p, -1, -1, 0, dice[0] + dice[1]}, Step{StepKind::ResolveLanding, p}});
}

void Worker::EndTurn() {
    if (s.phase != Phase::Play) return;
    // A player in jail gets no extra turn, even when a double brought them there.
    if (s.current >= 0 && P(s.current).jailTurns > 0) s.doubleTurn = false;
    Then({Step{StepKind::BeginTurn}});
}

void Worker::Walk(int p, int steps) {
    const int size = m_Board.Size();
    json::array path;
    bool salary = false;
    int at = P(p).position;
    for (int i = 0; i < steps; ++i) {
        at = (at + 1) % size;
        // Passing the start or stopping on it both earn the salary. From tile 30 on a board of 32,
        // 5 steps visit 31, 0, 1, 2 and 3, so it is paid.
        if (at == 0) salary = true;
        path.emplace_back(TileId(at));
    }
    // The state is already at the destination when the message goes out; the clients catch up
    // while the landing step waits for their MoveEnd codes.
    P(p).position = at;
    json::object arg;
    arg["moveList"] = std::move(path);
    if (salary) {
        const auto amount = Utility::GetSalary(s.buyIn);
        BankPays(p, amount);
        arg["salary"] = amount;
    }
    SendAction(p, Action::Move, ActionTarget::Every, std::move(arg));
    WaitCodes(EAction::MoveEnd);
    if (salary) SendPlayerInfo();
}

void Worker::TravelTo(int p, int tile, bool salary) {
    const int size = m_Board.Size();
    if (salary) {
        // The forward distance wraps around the board: from 30 to 0 on 32 tiles it is (0 - 30 +
        // 32) % 32 = 2 steps. A distance of 0 means the player stands on the target already and
        // walks a full lap, which also earns the salary.
        Walk(p, (tile - P(p).position + size) % size == 0 ? size : (tile - P(p).position + size) % size);
        return;
    }
    // A jump: the path is the destination alone.
    P(p).position = tile;
    json::object arg;
    arg["moveList"] = json::array{json::value(TileId(tile))};
    SendAction(p, Action::Move, ActionTarget::Every, std::move(arg));
    WaitCodes(EAction::MoveEnd);
}

// Turns the tile under the player into follow-up steps. Where a message needs end codes first, the
// question that follows is queued and not asked here, since asking would replace the wait.
void Worker::ResolveLanding(int p) {
    const int tile = P(p).position;
    switch (m_Board.At(tile).eTileType) {
    case TileType::TileType_Start:
        SendAction(p, Action::EnterStartCell, ActionTarget::Every, {});
        WaitCodes(EAction::EnterStart);
        Then({Step{StepKind::StartAuction, p}});
        return;
    case TileType::TileType_Land:
    case TileType::TileType_VacationSpot: {
        const int owner = T(tile).owner;
        if (owner < 0 || owner == p) {
            Then({Step{StepKind::OfferBuy, p, tile}});
            return;
        }
        // The toll comes first, then the takeover, then building. The later two check the tile
        // again when they run: OfferTakeover returns if the owner has changed, and OfferBuy
        // returns unless the takeover made the tile the player's own.
        Then({Step{StepKind::OfferUseTollCard, p, tile, owner}, Step{StepKind::OfferTakeover, p, tile, owner},
              Step{StepKind::OfferBuy, p, tile}});
        return;
    }
    case TileType::TileType_FortuneCard: Then({Step{StepKind::DrawCard, p}}); return;
    case TileType::TileType_Jail: {
        json::object arg;
        arg["tileID"] = TileId(tile);
        SendAction(p, Action::EnterJail, ActionTarget::Every, {});
        WaitCodes(EAction::EnterJail);
        P(p).jailTurns = JAIL_ATTEMPTS;
        // A double that led here gives no extra turn; the next thing the player does is answer the
        // jail question on their next regular turn.
        s.doubleTurn = false;
        return;
    }
    case TileType::TileType_Olympics: Then({Step{StepKind::StartOlympic, p}}); return;
    case TileType::TileType_CruiseTravel:
        SendAction(p, Action::EnterCruise, ActionTarget::Every, {});
        WaitCodes(EAction::EnterCruise);
        Then({Step{StepKind::StartWorldTour, p}});
        return;
    default: return;
    }
}

// --- property ------------------------------------------------------------------------------------

void Worker::OfferBuy(int p, int tile) {
    const auto& t = T(tile);
    // Reached after a declined takeover as well, in which case the tile still belongs to someone
    // else and there is nothing to offer.
    if (t.owner >= 0 && t.owner != p) return;
    if (m_Board.IsResort(tile)) {
        // A resort has a single level, so its owner has nothing to add.
        if (t.owner == p) return;
        if (P(p).cash < LevelPrice(tile, 0)) {
            SendPrint(PrintType::LACK_OF_MARBEL_TO_UPGRADELAND, p);
            return;
        }
        json::object arg;
        arg["tileID"] = TileId(tile);
        arg["buildinglist"] = BuildingList(tile);
        SendAction(p, Action::VactionBuy, ActionTarget::Every, std::move(arg));
        Ask(Decision::Buy, p, tile);
        return;
    }
    if (IsFull(t) && HasLandmark(t)) {
        SendPrint(PrintType::FULL_BUILDING, p);
        return;
    }
    // The cheapest thing on offer: the land itself, the next building, or a landmark.
    std::int64_t cheapest = INT64_MAX;
    // top is the level suggested to the client. Ordinary levels are added up while they fit the
    // cash: with 100 and prices of 60, 30 and 20, the sums are 60, 90 and 110, so the suggestion
    // is 1. Landmarks are compared on their own price, since they are bought singly.
    int top = -1;
    std::int64_t spend = 0;
    for (int level = 0; level < 7; ++level) {
        if (t.buildings[static_cast<std::size_t>(level)] >= 1) continue;
        if (level >= LANDMARK_FIRST && !IsFull(t)) continue;
        if (level > 0 && level < LANDMARK_FIRST && t.buildings[0] < 1 && t.owner >= 0) continue;
        const auto price = LevelPrice(tile, level);
        cheapest = std::min(cheapest, price);
        if (level < LANDMARK_FIRST) {
            if (spend + price <= P(p).cash) {
                spend += price;
                top = level;
            }
        } else if (price <= P(p).cash) {
            top = std::max(top, level);
        }
    }
    // On a free tile the land must be part of the purchase, so a building cheaper than the land
    // does not make the offer possible.
    if (t.owner < 0 && P(p).cash < LevelPrice(tile, 0)) cheapest = INT64_MAX;
    if (cheapest == INT64_MAX || cheapest > P(p).cash) {
        SendPrint(PrintType::LACK_OF_MARBEL_TO_UPGRADELAND, p);
        return;
    }
    json::object arg;
    arg["tileID"] = TileId(tile);
    arg["building_level"] = std::max(top, 0);
    arg["buildinglist"] = BuildingList(tile);
    SendAction(p, t.owner < 0 ? Action::Buy : Action::Upgrade, ActionTarget::Every, std::move(arg));
    Ask(Decision::Buy, p, tile);
}

// Checks the whole request before it touches money or tile and returns false without any change if
// one level is not allowed. It reads the tile from the wait, so the caller must not clear the wait
// first. An empty list must be handled by the caller.
bool Worker::BuyLand(int p, const std::vector<int>& levels) {
    const int tile = s.wait.tile;
    auto& t = T(tile);
    std::set<int> unique(levels.begin(), levels.end());
    // A repeated level would otherwise be charged twice for one building.
    if (unique.size() != levels.size()) return false;
    std::int64_t cost = 0;
    if (m_Board.IsResort(tile)) {
        if (levels != std::vector<int>{0} || t.owner >= 0) return false;
        cost = LevelPrice(tile, 0);
    } else {
        // Taken before the purchase, so a landmark cannot be bought in the same request that
        // completes the four ordinary levels. Land is different: levels [0, 1] on a free tile are
        // fine together, because hasLand also looks at the request.
        const bool full = IsFull(t);
        const bool hasLand = t.buildings[0] >= 1 || unique.count(0) > 0;
        int landmarks = 0;
        for (int level : levels) {
            if (t.buildings[static_cast<std::size_t>(level)] >= 1) return false;
            if (level >= LANDMARK_FIRST) {
                ++landmarks;
                if (!full || HasLandmark(t)) return false;
            } else if (level > 0 && !hasLand) {
                return false;
            }
            cost += LevelPrice(tile, level);
        }
        if (landmarks > 1) return false;
        if (t.owner < 0 && unique.count(0) == 0) return false;
    }
    if (cost > P(p).cash) return false;
    PayBank(p, cost);
    t.owner = p;
    for (int level : levels) t.buildings[static_cast<std::size_t>(level)] = 1;
    return true;
}

// Works out the toll once and carries the amount along, in the question or in the PayToll step, so
// the payment does not calculate it again. The reduced sum here is for display; Request applies
// the reduction when the player accepts. Halving rounds down, so 101 becomes 50.
void Worker::OfferUseTollCard(int p, int tile, int owner) {
    const auto toll = m_Rules.Toll(s, tile);
    const auto card = P(p).card;
    if (card == CardCode::Tollexemption || card == CardCode::Tollhalf) {
        const auto reduced = card == CardCode::Tollexemption ? 0 : toll / 2;
        json::object arg;
        arg["card"] = Names::ToInt(card);
        arg["toll"] = toll;
        arg["useItemtoll"] = reduced;
        SendAction(p, Action::AskUsingItem, ActionTarget::Every, std::move(arg));
        Ask(Decision::UseTollCard, p, tile, toll, owner, Names::ToInt(card));
        return;
    }
    Then({Step{StepKind::PayToll, p, tile, owner, toll, -1}});
}

// Pays in full or not at all. A player who is short is asked how to go on, and the same PayToll
// step with the same amount is queued again after a sale. The card value is only passed through to
// the message, with -1 for none.
void Worker::PayToll(int p, int owner, std::int64_t amount, int card) {
    if (P(p).cash < amount) {
        // Short of money: sell or go bankrupt (no lender in this game, so no loan).
        const bool canSell = CheapestOwnTile(p) >= 0;
        json::object arg;
        arg["solution"] = json::array{false, canSell, true};
        arg["toll"] = amount;
        arg["lackingMarble"] = amount - P(p).cash;
        SendAction(p, Action::LackOfMarble, ActionTarget::Every, std::move(arg));
        Ask(Decision::LackOfMarble, p, -1, amount, owner, card);
        return;
    }
    // If the creditor is no longer active, the payment goes to the bank, so the player is not let
    // off.
    if (owner >= 0 && P(owner).Active()) Transfer(p, owner, amount);
    else PayBank(p, amount);
    json::object arg;
    arg["from"] = Id(p);
    arg["from_marble"] = P(p).cash;
    arg["to"] = owner >= 0 ? Id(owner) : std::string();
    arg["marble"] = amount;
    arg["to_marble"] = owner >= 0 ? P(owner).cash : 0;
    arg["card"] = card;
    SendAction(p, Action::Pay, ActionTarget::Every, std::move(arg));
    WaitCodes(EAction::PaymentEnd);
    SendPlayerInfo();
}

// Offers the tile the player has just paid for, unless a landmark protects it or the price is not
// positive. The price is stored in the wait, and the takeover later uses that stored price.
void Worker::OfferTakeover(int p, int tile, int owner) {
    const auto& t = T(tile);
    if (t.owner != owner || owner < 0 || HasLandmark(t)) return;
    const auto price = Utility::GetTakeOverPrice(s.buyIn, m_Board.At(tile), t.buildings);
    if (price <= 0) return;
    if (price > P(p).cash) {
        SendPrint(PrintType::LACK_OF_MARBEL_TO_TAKEOVER, p);
        return;
    }
    json::object arg;
    arg["landid"] = TileId(tile);
    arg["price"] = price;
    SendAction(p, Action::Takeover, ActionTarget::Every, std::move(arg));
    Ask(Decision::Takeover, p, tile, price, owner);
}

void Worker::DoTakeover(int p, int tile) {
    const int from = T(tile).owner;
    // Must be read before ClearWait below, which resets the wait. The old owner is likewise read
    // before the tile changes hands. Both land lists are built after the change, so they show the
    // new ownership.
    const auto price = s.wait.amount;
    Transfer(p, from, price);
    T(tile).owner = p;
    ClearWait();
    json::object to;
    to["owner"] = Id(p);
    to["landid"] = TileId(tile);
    to["assets"] = json::object{{"marble", P(p).cash}, {"land", Lands(p)}};
    json::object fromObj;
    fromObj["owner"] = Id(from);
    fromObj["landid"] = TileId(tile);
    fromObj["assets"] = json::object{{"marble", P(from).cash}, {"land", Lands(from)}};
    json::object body;
    body["cmd"] = Names::PacketNames::NotiTakeOver;
    body["to"] = std::move(to);
    body["from"] = std::move(fromObj);
    Send(std::move(body));
    WaitCodes(EAction::PaymentEnd);
    SendPlayerInfo();
    SendTileInfo();
    // Taking over a tile can complete a colour group or the set of resorts, so the win conditions
    // are checked next, before a build offer.
    Then({Step{StepKind::CheckWin}});
}

void Worker::SellTile(int owner, int tile, Action shown) {
    auto& t = T(tile);
    // The price depends on the buildings, so it must be worked out before the tile is reset. The
    // reset also drops the owner and the olympic and event factors.
    const auto price = Utility::GetSalePrice(s.buyIn, m_Board.At(tile), t.buildings);
    BankPays(owner, price);
    t = TileState{};
    // An unowned tile must not stay the olympic tile: the next HoldOlympic would report it as the
    // previous one, and a card could raise its factor.
    if (s.olympicTile == tile) s.olympicTile = -1;
    json::object arg;
    arg["landid"] = TileId(tile);
    arg["price"] = price;
    SendAction(owner, shown, ActionTarget::Every, std::move(arg));
}

void Worker::SellForShortfall(int p, std::int64_t needed) {
    // Sells the cheapest tile first to keep the better ones. Each round removes one tile, so the
    // loop ends even if the sum is never reached; the caller then retries the payment and finds
    // out.
    while (P(p).cash < needed) {
        const int tile = CheapestOwnTile(p);
        if (tile < 0) break;
        SellTile(p, tile, Action::Sell);
    }
    SendPlayerInfo();
    SendTileInfo();
}

// --- cards ---------------------------------------------------------------------------------------

void Worker::DrawCard(int p) {
    auto card = CardCode::EMPTY;
    if (!s.scriptedCards.empty()) {
        card = static_cast<CardCode>(s.scriptedCards.front());
        s.scriptedCards.pop_front();
    } else {
        card = static_cast<CardCode>(std::uniform_int_distribution<int>(0, CARD_COUNT - 1)(s.rng));
    }
    json::object arg;
    arg["card"] = Names::ToInt(card);
    SendAction(p, Action::Card, ActionTarget::Every, std::move(arg));
    // The card drawn is kept in the wait, and the answer is judged by that value, so a client can
    // accept or decline the card but cannot name another.
    Ask(Decision::CollectCard, p, -1, 0, -1, Names::ToInt(card));
}

void Worker::CollectCard(int p, CardCode card, UserAction choice) {
    ClearWait();
    bool use = false;
    if (IsActiveCard(card)) {
        // There is one slot, so accepting a new active card replaces the one held; declining keeps
        // the old one.
        if (choice == UserAction::OK) P(p).card = card;
    } else {
        // A card that acts at once is used on either accepting choice and lost on Cancel. Its
        // effect is queued as a step, so it follows the CollectCardEnd codes.
        use = choice != UserAction::Cancel;
    }
    json::array held;
    if (P(p).card != CardCode::EMPTY) held.emplace_back(Names::ToInt(P(p).card));
    json::object arg;
    arg["card"] = std::move(held);
    SendAction(p, Action::COLLECT_ITEM, ActionTarget::Every, std::move(arg));
    WaitCodes(EAction::CollectCardEnd);
    if (use) Then({Step{StepKind::ApplyCard, p, -1, -1, 0, Names::ToInt(card)}});
}

// A defence card of the target stops an attack; a reflect card turns it back on the attacker.
bool Worker::Defended(int attacker, int target) {
    const auto card = P(target).card;
    if (card != CardCode::__Defense && card != CardCode::__Reflect) return false;
    P(target).card = CardCode::EMPTY;
    SendAction(target, Action::COLLECT_ITEM, ActionTarget::Every, json::object{{"card", json::array{}}});
    WaitCodes(EAction::CollectCardEnd);
    if (card == CardCode::__Reflect) {
        const int own = TopOwnTile(attacker, false);
        if (own >= 0) {
            SellTile(attacker, own, Action::Sell);
            SendPlayerInfo();
            SendTileInfo();
        }
    }
    return true;
}

void Worker::ApplyCard(int p, CardCode card) {
    // The base sum for the gamble, donate and help cards is 5 percent of the buy-in: 50000 for a
    // buy-in of 1000000.
    const auto small = s.buyIn / 20;
    auto richestOpponentTile = [this, p]() {
        int best = -1;
        std::int64_t value = -1;
        for (int t = 0; t < m_Board.Size(); ++t) {
            const auto& ts = s.tiles[static_cast<std::size_t>(t)];
            // Tiles with a landmark are exempt from swap and sale. The comparison below is strict,
            // so of equally valuable tiles the first on the board is taken, which keeps the choice
            // repeatable.
            if (ts.owner < 0 || ts.owner == p || HasLandmark(ts)) continue;
            const auto v = Utility::GetPrice(s.buyIn, m_Board.At(t), ts.buildings);
            if (v > value) {
                value = v;
                best = t;
            }
        }
        return best;
    };
    switch (card) {
    case CardCode::Worldtravel:
        Then({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_CruiseTravel), -1, 0, 0},
              Step{StepKind::ResolveLanding, p}});
        return;
    case CardCode::Olympic: Then({Step{StepKind::StartOlympic, p}}); return;
    case CardCode::Gostart: Then({Step{StepKind::Travel, p, 0, -1, 0, 0}, Step{StepKind::ResolveLanding, p}}); return;
    case CardCode::Gojail:
        Then({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_Jail), -1, 0, 1}, Step{StepKind::ResolveLanding, p}});
        return;
    case CardCode::__Swop: {
        const int theirs = richestOpponentTile();
        const int mine = CheapestOwnTile(p);
        if (theirs < 0 || mine < 0 || HasLandmark(T(mine))) return;
        const int other = T(theirs).owner;
        if (Defended(p, other)) return;
        // Both owners are changed before either message is built, so the land lists in the two
        // messages agree with the final state.
        T(theirs).owner = p;
        T(mine).owner = other;
        for (const auto& [from, to, tile] : {std::tuple{other, p, theirs}, std::tuple{p, other, mine}}) {
            json::object toObj{{"owner", Id(to)}, {"landid", TileId(tile)}, {"assets", json::object{{"marble", P(to).cash}, {"land", Lands(to)}}}};
            json::object fromObj{{"owner", Id(from)}, {"landid", TileId(tile)}, {"assets", json::object{{"marble", P(from).cash}, {"land", Lands(from)}}}};
            Send(json::object{{"cmd", Names::PacketNames::NotiTakeOver}, {"to", std::move(toObj)}, {"from", std::move(fromObj)}});
        }
        // Two takeover messages went out, so each client owes the payment code twice; EndCode
        // removes one entry per report.
        WaitCodes(EAction::PaymentEnd, 2);
        SendTileInfo();
        SendPlayerInfo();
        Then({Step{StepKind::CheckWin}});
        return;
    }
    case CardCode::__Sale: {
        const int theirs = richestOpponentTile();
        if (theirs < 0) return;
        const int other = T(theirs).owner;
        if (Defended(p, other)) return;
        SellTile(other, theirs, Action::Sell);
        SendPlayerInfo();
        SendTileInfo();
        return;
    }
    case CardCode::__Gamble: {
        // The stake is limited to the cash at hand, so a lost gamble cannot make the balance
        // negative.
        const auto stake = std::min(small, P(p).cash);
        if (std::uniform_int_distribution<int>(0, 1)(s.rng) == 1) BankPays(p, stake);
        else PayBank(p, stake);
        SendPlayerInfo();
        return;
    }
    case CardCode::__Doubletoll:
    case CardCode::__Olympichelp: {
        const int tile = card == CardCode::__Doubletoll ? TopOwnTile(p, true) : s.olympicTile;
        if (tile < 0) return;
        auto& ratio = card == CardCode::__Doubletoll ? T(tile).eventRatio : T(tile).olympicRatio;
        // Each use doubles the factor up to the limit: from 8 it goes to 16 and then stays there.
        // The toll card works on the player's own best tile, the olympic card on the olympic tile
        // whoever owns it.
        ratio = std::min(ratio * 2.0, MAX_RATIO);
        json::object arg{{"landid", TileId(tile)}, {"ratio", m_Rules.Ratio(s, tile)}};
        SendAction(p, Action::LandEvent, ActionTarget::Every, std::move(arg));
        WaitCodes(EAction::LandEventEnd);
        SendTileInfo();
        return;
    }
    case CardCode::__Donate: {
        int poorest = -1;
        for (int o = 0; o < PlayerCount(); ++o)
            if (o != p && P(o).Active() && (poorest < 0 || P(o).cash < P(poorest).cash)) poorest = o;
        // Limited to the cash at hand, so the PayToll step that hands it over does not raise the
        // question of missing money.
        const auto gift = std::min(small, P(p).cash);
        if (poorest < 0 || gift <= 0) return;
        Then({Step{StepKind::PayToll, p, -1, poorest, gift, -1}});
        return;
    }
    case CardCode::__Help: BankPays(p, small); SendPlayerInfo(); return;
    case CardCode::__Lotto:
        // Pays 1 to 10 percent of the buy-in. The product is formed before the division, so small
        // sums are not lost: a draw of 7 on 1000000 pays 70000.
        BankPays(p, s.buyIn * std::uniform_int_distribution<int>(1, 10)(s.rng) / 100);
        SendPlayerInfo();
        return;
    case CardCode::__Magicbuild: {
        for (int t = 0; t < m_Board.Size(); ++t) {
            auto& ts = T(t);
            if (ts.owner != p || !m_Board.IsLand(t) || IsFull(ts)) continue;
            // Slot 0 is occupied on an owned tile, so a tile that is not full has a gap among
            // slots 1 to 3 and the search stops there. The building is free, and only the first
            // such land in board order gets one.
            int level = 1;
            while (ts.buildings[static_cast<std::size_t>(level)] >= 1) ++level;
            ts.buildings[static_cast<std::size_t>(level)] = 1;
            json::object body;
            body["cmd"] = Names::PacketNames::PurchaseLand;
            body["owner"] = Id(p);
            body["landid"] = TileId(t);
            body["buildinglevel"] = StandingLevels(t);
            body["assets"] = json::object{{"marble", P(p).cash}, {"land", Lands(p)}};
            body["vaction_list"] = Resorts(p);
            Send(std::move(body));
            WaitCodes(EAction::PaymentEnd);
            WaitCodes(EAction::BuyLandEnd);
            SendPlayerInfo();
            return;
        }
        return;
    }
    case CardCode::__Gogobless: P(p).blessed = true; return;
    default: return;
    }
}

// --- world tour, olympics, auction --------------------------------------------------------------

void Worker::StartWorldTour(int p) {
    SendAction(p, Action::WorldTour, ActionTarget::Every, {});
    json::object body;
    body["cmd"] = Names::PacketNames::WorldTour;
    body["turn_owner"] = Id(p);
    Send(std::move(body));
    Ask(Decision::WorldTour, p);
}

void Worker::StartOlympic(int p) {
    if (TopOwnTile(p, true) < 0) {
        SendPrint(PrintType::EMPTY_LAND_TO_OLYMPICS, p);
        return;
    }
    SendAction(p, Action::OLYMPIC, ActionTarget::Every, {});
    Ask(Decision::Olympic, p);
}

// Moves the event to the chosen tile or strengthens it there. Repeating the same tile gives 2, 4,
// 8, 16 and no more; a new tile starts at 2 and the previous one falls back to 1.
void Worker::HoldOlympic(int p, int tile) {
    ClearWait();
    const int previous = s.olympicTile;
    if (previous == tile) {
        T(tile).olympicRatio = std::min(T(tile).olympicRatio * 2.0, MAX_RATIO);
    } else {
        T(tile).olympicRatio = 2.0;
        if (previous >= 0) T(previous).olympicRatio = 1.0;
    }
    s.olympicTile = tile;
    json::object body;
    body["cmd"] = Names::PacketNames::NotiOlympic;
    body["owner"] = Id(p);
    body["landid"] = TileId(tile);
    body["ratio"] = m_Rules.Ratio(s, tile);
    if (previous >= 0 && previous != tile)
        body["previous_olympic"] = json::object{{"landid", TileId(previous)}, {"ratio", m_Rules.Ratio(s, previous)}};
    Send(std::move(body));
    WaitCodes(EAction::OlympicEnd);
    SendTileInfo();
}

void Worker::StartAuction(int p) {
    // Only free land can be auctioned, not resorts. Without this check the player would be asked
    // to choose from nothing.
    bool any = false;
    for (int t = 0; t < m_Board.Size(); ++t)
        if (m_Board.IsLand(t) && T(t).owner < 0) any = true;
    if (!any) {
        SendPrint(PrintType::EMPTY_LAND_TO_AUCTION, p);
        return;
    }
    json::object body;
    body["cmd"] = Names::PacketNames::AuctionBegin;
    body["turn_owner"] = Id(p);
    Send(std::move(body));
    Ask(Decision::AuctionPick, p);
}

void Worker::OpenAuction(int p, int tile) {
    ClearWait();
    auto& a = s.auction;
    a = AuctionState{};
    a.running = true;
    a.tile = tile;
    a.picker = p;
    // Land priced at 1000 opens at 500 with a raise of 100, so the first raise already means 600.
    // The raise is at least 1, or bidding on very cheap land would not change the price.
    a.opening = LevelPrice(tile, 0) / 2;
    a.call = std::max<std::int64_t>(1, LevelPrice(tile, 0) / 10);
    a.secondsLeft = m_Options.auctionSeconds;
    a.counts.assign(s.players.size(), 0);
    a.out.assign(s.players.size(), false);
    a.reachedAt.assign(s.players.size(), 0);
    // Players no longer active are marked out from the start, so that the test for everyone being
    // out does not wait for them.
    for (int o = 0; o < PlayerCount(); ++o)
        if (!P(o).Active()) a.out[static_cast<std::size_t>(o)] = true;
    json::object arg{{"landid", TileId(tile)}, {"opening_price", a.opening}, {"call_price", a.call}};
    SendAction(p, Action::Auction, ActionTarget::Every, std::move(arg));
    NewWait(WaitKind::AuctionTick, 1000);
}

// Runs once a second on a wait of its own. Bids leave this wait alone, so bidding does not extend
// the auction. It also notices when a departure has left nobody to bid.
void Worker::AuctionTick() {
    auto& a = s.auction;
    --a.secondsLeft;
    bool allOut = true;
    for (int o = 0; o < PlayerCount(); ++o)
        if (!a.out[static_cast<std::size_t>(o)] && P(o).Active()) allOut = false;
    if (a.secondsLeft <= 0 || allOut) {
        CloseAuction();
        return;
    }
    Send(json::object{{"cmd", Names::PacketNames::AuctionTime}, {"time", a.secondsLeft}});
    NewWait(WaitKind::AuctionTick, 1000);
}

void Worker::CloseAuction() {
    auto& a = s.auction;
    int winner = -1;
    for (int o = 0; o < PlayerCount(); ++o) {
        const auto i = static_cast<std::size_t>(o);
        // At least one raise is needed to win. Giving up sets the count to 0 and so excludes the
        // player, while a player who stopped with OK keeps the count and can still win.
        if (!P(o).Active() || a.counts[i] < 1) continue;
        // The most raises win. With equal counts the one who reached that count earlier wins,
        // judged by the bid clock and not by seat.
        if (winner < 0 || a.counts[i] > a.counts[static_cast<std::size_t>(winner)] ||
            (a.counts[i] == a.counts[static_cast<std::size_t>(winner)] && a.reachedAt[i] < a.reachedAt[static_cast<std::size_t>(winner)]))
            winner = o;
    }
    std::int64_t price = 0;
    if (winner >= 0) {
        price = a.opening + a.call * a.counts[static_cast<std::size_t>(winner)];
        // A winner who cannot pay is dropped and the land stays free; it does not pass to the next
        // bidder.
        if (price > P(winner).cash) {
            winner = -1;
            price = 0;
        }
    }
    // Saved before the auction is reset, because the message and the players' clients still need
    // the tile.
    const int tile = a.tile;
    if (winner >= 0) {
        PayBank(winner, price);
        T(tile).owner = winner;
        // The land slot is set along with the owner, as an owned tile without it could not be
        // built on.
        T(tile).buildings[0] = 1;
    }
    a = AuctionState{};
    ClearWait();
    Send(json::object{{"cmd", Names::PacketNames::AuctionEnd},
                      {"owner", winner >= 0 ? Id(winner) : std::string()},
                      {"landid", TileId(tile)},
                      {"price", price}});
    WaitCodes(EAction::AuctionEnd);
    if (winner >= 0) {
        SendPlayerInfo();
        SendTileInfo();
        Then({Step{StepKind::CheckWin}});
    }
}

// --- bankruptcy and the end ---------------------------------------------------------------------

void Worker::Bankrupt(int p, Velmor::eBankruptReason reason) {
    auto& player = P(p);
    if (player.bankrupt) return;
    (void)reason;
    player.bankrupt = true;
    // A player who left is out from the moment of leaving, in the order of leaving.
    if (player.bankruptOrder < 0) player.bankruptOrder = s.bankruptCount++;
    player.jailTurns = 0;
    player.card = CardCode::EMPTY;
    if (player.cash > 0) PayBank(p, player.cash);
    json::array landinfo;
    int cleared = 0;
    for (int t = 0; t < m_Board.Size(); ++t) {
        if (T(t).owner != p) continue;
        T(t) = TileState{};
        if (s.olympicTile == t) s.olympicTile = -1;
        landinfo.emplace_back(json::object{{"id", TileId(t)}, {"buildinglist", json::array{}}});
        ++cleared;
    }
    SendAction(p, Action::Bankrupt, ActionTarget::Every, json::object{{"landinfo", std::move(landinfo)}});
    WaitCodes(EAction::ERROR);
    // Clients report once for each tile they clear, in addition to the single ERROR code. The
    // codes are expected from bankrupt players too, as long as they are in the room.
    if (cleared > 0) WaitCodes(EAction::BankruptEnd, cleared);
    SendPlayerInfo();
    SendTileInfo();
    // Only the current player's bankruptcy ends the turn. If another player falls out, the
    // remaining steps of the turn stay queued. VoidTurn comes before the Then below, and it would
    // keep the CheckWin step in any case.
    if (p == s.current) {
        VoidTurn();
        s.doubleTurn = false;
    }
    Then({Step{StepKind::CheckWin}});
}

// Ends the game when at most one player is active, or when a player owns enough complete colour
// groups or all the resorts. Otherwise it changes nothing, so it can be queued freely after any
// change of ownership. If two players qualified at once, the lower seat would win.
void Worker::CheckWin() {
    int active = 0;
    int last = -1;
    for (int p = 0; p < PlayerCount(); ++p)
        if (P(p).Active()) {
            ++active;
            last = p;
        }
    if (active <= 1) {
        // With nobody active, last is -1 and Finish takes the head of its ranking as the winner.
        Finish(Velmor::eGameResult::Bankrupt, last);
        return;
    }
    for (int p = 0; p < PlayerCount(); ++p) {
        if (!P(p).Active()) continue;
        int groups = 0;
        for (const auto& [group, tiles] : m_Board.Groups()) {
            bool all = true;
            for (int t : tiles)
                if (s.tiles[static_cast<std::size_t>(t)].owner != p) all = false;
            if (all) ++groups;
        }
        if (groups >= Names::ToInt(Velmor::VictoryCount::Monopoly_Color)) {
            Finish(Velmor::eGameResult::Monopoly_Color, p);
            return;
        }
        bool resorts = !m_Board.Resorts().empty();
        for (int t : m_Board.Resorts())
            if (s.tiles[static_cast<std::size_t>(t)].owner != p) resorts = false;
        if (resorts) {
            Finish(Velmor::eGameResult::Monopoly_Vaction, p);
            return;
        }
    }
}

void Worker::Finish(Velmor::eGameResult result, int winner) {
    // Players still in, by total assets; then those out (bankrupt or gone), the last to fall first.
    std::vector<int> ranking;
    for (int p = 0; p < PlayerCount(); ++p) ranking.push_back(p);
    std::stable_sort(ranking.begin(), ranking.end(), [this](int a, int b) {
        const auto& pa = s.players[static_cast<std::size_t>(a)];
        const auto& pb = s.players[static_cast<std::size_t>(b)];
        const bool outA = pa.bankruptOrder >= 0;
        const bool outB = pb.bankruptOrder >= 0;
        if (outA != outB) return !outA;
        if (outA) return pa.bankruptOrder > pb.bankruptOrder;
        return m_Rules.TotalAssets(s, a) > m_Rules.TotalAssets(s, b);
    });
    // A negative winner means that the ranking decides, as at the turn limit, where the richest
    // player still in comes first.
    if (winner < 0) winner = ranking.front();
    // The winner heads the ranking whatever the assets say.
    const auto at = std::find(ranking.begin(), ranking.end(), winner);
    // Moves the winner to the front and keeps the order of the rest: ranking 2, 0, 1 with winner 1
    // becomes 1, 2, 0. Places are sent counting from 0.
    if (at != ranking.end()) std::rotate(ranking.begin(), at, at + 1);
    json::array rank;
    for (std::size_t i = 0; i < ranking.size(); ++i)
        rank.emplace_back(json::object{{"id", Id(ranking[i])}, {"marble", m_Rules.TotalAssets(s, ranking[i])}, {"rank", static_cast<int>(i)}});
    SendAction(winner, Action::Result, ActionTarget::Every, json::object{{"win", Id(winner)}, {"Rank", std::move(rank)}});
    s.phase = Phase::Over;
    s.winner = winner;
    s.result = Names::ToInt(result);
    s.ranking = ranking;
    s.agenda.clear();
    ClearWait();
}

// Measures by the price of the buildings, while CheapestOwnTile measures by what a sale brings in.
// Both return -1 when the player has no suitable tile, which callers use as the test for owning
// one, and both take the first tile when values are equal.
int Worker::TopOwnTile(int p, bool allowLandmark) const {
    int best = -1;
    std::int64_t value = -1;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = s.tiles[static_cast<std::size_t>(t)];
        if (ts.owner != p || (!allowLandmark && HasLandmark(ts))) continue;
        const auto v = Utility::GetPrice(s.buyIn, m_Board.At(t), ts.buildings);
        if (v > value) {
            value = v;
            best = t;
        }
    }
    return best;
}

int Worker::CheapestOwnTile(int p) const {
    int best = -1;
    std::int64_t value = INT64_MAX;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = s.tiles[static_cast<std::size_t>(t)];
        if (ts.owner != p) continue;
        const auto v = Utility::GetSalePrice(s.buyIn, m_Board.At(t), ts.buildings);
        if (v < value) {
            value = v;
            best = t;
        }
    }
    return best;
}

// --- inputs --------------------------------------------------------------------------------------

bool Worker::EndCode(int p, EAction code) {
    // A roller's client reports its ordering dice while the others may still be rolling.
    if (s.wait.kind == WaitKind::Decision && s.wait.decision == Decision::OrderDice && code == EAction::OrderDiceEnd &&
        P(p).orderRoll != 0 && !P(p).orderShown) {
        P(p).orderShown = true;
        return true;
    }
    if (s.wait.kind == WaitKind::Decision && s.wait.decision == Decision::Buy && s.wait.player == p &&
        code == EAction::AskBuyBuilding) {
        ClearWait();   // the owner closed the build panel: no purchase
        return true;
    }
    if (s.wait.kind != WaitKind::EndCodes) return false;
    auto& codes = s.wait.codes;
    const auto it = std::find(codes.begin(), codes.end(), std::pair<int, EAction>{p, code});
    if (it == codes.end()) return false;
    // Only one entry is removed, so a code owed twice has to be reported twice.
    codes.erase(it);
    return true;
}

bool Worker::Request(const std::string& userId, int p, const std::string& cmd, const json::object& body) {
    using N = Names::PacketNames;
    if (cmd == N::NotiActionEnd) {
        const auto code = ReadInt(body, "EAction");
        if (!code) return false;
        return EndCode(p, static_cast<EAction>(*code));
    }
    // Other notifications are not answered. From here on a command gets either an effect or a
    // refusal.
    if (cmd.rfind("noti_", 0) == 0) return false;
    auto refuse = [&](PacketReason reason = PacketReason::Unknown) {
        Refuse(userId, cmd, reason);
        return false;
    };
    // This is a reference to the live wait, so ClearWait resets the values seen through it. The
    // branches below copy the tile, owner or amount they still need before clearing.
    const auto& w = s.wait;
    const bool asked = w.kind == WaitKind::Decision && w.player == p;
    if (cmd == N::ReqOrderDice) {
        if (w.kind != WaitKind::Decision || w.decision != Decision::OrderDice || P(p).orderRoll != 0 || !P(p).Active()) return refuse();
        RollOrder(p);
        bool all = true;
        for (const auto& other : s.players)
            if (!other.left && other.orderRoll == 0) all = false;
        if (all) FinishOrdering();
        return true;
    }
    if (cmd == N::ReqTurnDice) {
        if (!asked || w.decision != Decision::TurnDice) return refuse();
        RollTurnDice();
        return true;
    }
    if (cmd == N::ReqJail) {
        // The jail question has its own reason for refusal; the choice is checked here, whereas
        // what each way costs is checked in its own branch before anything is paid.
        if (!asked || w.decision != Decision::Jail) return refuse(PacketReason::NOT_JAIL);
        const auto choice = ReadInt(body, "choise");
        if (!choice) return refuse(PacketReason::Unknown);
        const auto cost = Utility::GetJailEscapeCost(s.buyIn);
        json::object ack;
        ack["cmd"] = N::AckJail;
        ack["owner"] = Id(p);
        if (*choice == Names::ToInt(JailSolution::DICE)) {
            const auto dice = RollDice(p);
            s.lastDice = dice;
            ack["solution"] = Names::ToInt(JailSolution::DICE);
            ack["dice"] = json::array{dice[0], dice[1]};
            ClearWait();
            Send(std::move(ack));
            WaitCodes(EAction::JailDiceEnd);
            auto& player = P(p);
            // A double frees at once and does not use up an attempt. Otherwise the count falls: 3
            // to 2 and 2 to 1 leave the player in place and the turn ends, 1 to 0 frees them. A
            // double here earns no extra turn, because doubleTurn is not set.
            if (dice[0] == dice[1] || --player.jailTurns <= 0) {
                // Free: by a double, or after the last attempt; the dice move the piece.
                player.jailTurns = 0;
                Then({Step{StepKind::Move, p, -1, -1, 0, dice[0] + dice[1]}, Step{StepKind::ResolveLanding, p}});
            }
            return true;
        }
        if (*choice == Names::ToInt(JailSolution::USING_MARBLE)) {
            if (P(p).cash < cost) return refuse(PacketReason::LackOfMarble);
            PayBank(p, cost);
            P(p).jailTurns = 0;
            ack["solution"] = Names::ToInt(JailSolution::USING_MARBLE);
            ack["marble"] = cost;
            ack["asset"] = json::object{{"marble", P(p).cash}};
            ClearWait();
            Send(std::move(ack));
            WaitCodes(EAction::JailMarbleEnd);
            SendPlayerInfo();
            s.sameTurn = true;   // the turn goes on with the dice
            // Queued explicitly, since an empty agenda would end the turn and pass it to the next
            // player. With sameTurn set, BeginTurn keeps the player and asks for the dice.
            Then({Step{StepKind::BeginTurn}});
            return true;
        }
        if (*choice == Names::ToInt(JailSolution::USING_ITEM)) {
            if (P(p).card != CardCode::Escape) return refuse(PacketReason::Unknown);
            P(p).card = CardCode::EMPTY;
            P(p).jailTurns = 0;
            ack["solution"] = Names::ToInt(JailSolution::USING_ITEM);
            ack["card"] = json::array{Names::ToInt(CardCode::Escape)};
            ClearWait();
            Send(std::move(ack));
            WaitCodes(EAction::JailCardEnd);
            s.sameTurn = true;
            Then({Step{StepKind::BeginTurn}});
            return true;
        }
        return refuse(PacketReason::Unknown);
    }
    if (cmd == N::ReqBuyLand) {
        if (!asked || w.decision != Decision::Buy) return refuse();
        const auto tileId = ReadText(body, "landid");
        const auto levels = ReadLevels(body);
        // The client must name the tile it was asked about. An unknown id gives an empty result
        // from Find, which also differs from the tile and is refused.
        if (!tileId || !levels || m_Board.Find(*tileId) != w.tile) return refuse();
        if (levels->empty()) {
            ClearWait();
            return true;
        }
        const int tile = w.tile;
        // BuyLand reads the tile from the open wait, so the wait is cleared only afterwards. A
        // refused purchase leaves the question open and the client may answer again.
        if (!BuyLand(p, *levels)) return refuse(PacketReason::LackOfMarble);
        ClearWait();
        json::object buy;
        buy["cmd"] = N::PurchaseLand;
        buy["owner"] = Id(p);
        buy["landid"] = TileId(tile);
        buy["buildinglevel"] = StandingLevels(tile);
        buy["assets"] = json::object{{"marble", P(p).cash}, {"land", Lands(p)}};
        buy["vaction_list"] = Resorts(p);
        if (m_Rules.IsMonopoly(s, tile)) {
            json::array list;
            for (int t : m_Board.Groups().at(m_Board.At(tile).GroupID))
                list.emplace_back(json::object{{"landID", TileId(t)}, {"ratio", m_Rules.Ratio(s, t)}});
            buy["monopoly"] = true;
            buy["monopoly_list"] = std::move(list);
        }
        Send(std::move(buy));
        WaitCodes(EAction::PaymentEnd);
        WaitCodes(EAction::BuyLandEnd);
        SendPlayerInfo();
        SendTileInfo();
        Then({Step{StepKind::CheckWin}});
        return true;
    }
    if (cmd == N::ReqTakeOver) {
        if (!asked || w.decision != Decision::Takeover) return refuse();
        const auto tileId = ReadText(body, "landid");
        const auto action = ReadInt(body, "action");
        if (!tileId || !action || m_Board.Find(*tileId) != w.tile) return refuse();
        if (*action == Names::ToInt(UserAction::Cancel)) {
            ClearWait();
            return true;
        }
        if (*action != Names::ToInt(UserAction::OK)) return refuse();
        if (P(p).cash < w.amount) return refuse(PacketReason::LackOfMarble);
        DoTakeover(p, w.tile);
        return true;
    }
    if (cmd == N::ReqUsingCard) {
        if (!asked || w.decision != Decision::UseTollCard) return refuse();
        const auto action = ReadInt(body, "action");
        if (!action || (*action != Names::ToInt(UserAction::OK) && *action != Names::ToInt(UserAction::Cancel))) return refuse();
        const int tile = w.tile;
        const int owner = w.other;
        auto toll = w.amount;
        int card = -1;
        if (*action == Names::ToInt(UserAction::OK)) {
            card = w.value;
            // The card is spent only when the player accepts it. A toll of 0 still goes through
            // PayToll, so the clients see a payment with the card named.
            if (static_cast<CardCode>(card) == CardCode::Tollexemption) toll = 0;
            else toll = toll / 2;
            P(p).card = CardCode::EMPTY;
        }
        ClearWait();
        Then({Step{StepKind::PayToll, p, tile, owner, toll, card}});
        return true;
    }
    if (cmd == N::ReqCollectCard) {
        if (!asked || w.decision != Decision::CollectCard) return refuse();
        const auto action = ReadInt(body, "action");
        const auto card = static_cast<CardCode>(w.value);
        if (!action) return refuse();
        const auto choice = static_cast<UserAction>(*action);
        if (choice != UserAction::OK && choice != UserAction::Cancel && choice != UserAction::UsePassiveCard) return refuse();
        if (choice == UserAction::UsePassiveCard && IsActiveCard(card)) return refuse();
        CollectCard(p, card, choice);
        return true;
    }
    if (cmd == N::ReqLackOfMarble) {
        if (!asked || w.decision != Decision::LackOfMarble) return refuse();
        const auto action = ReadInt(body, "action");
        if (!action) return refuse();
        const int owner = w.other;
        const auto amount = w.amount;
        const int card = w.value;
        if (*action == Names::ToInt(UserAction::Sell)) {
            if (CheapestOwnTile(p) < 0) return refuse();
            ClearWait();
            SellForShortfall(p, amount);
            // Tries the original payment again. If the sale did not raise enough, PayToll asks
            // once more, and by then no tile is left to sell.
            Then({Step{StepKind::PayToll, p, -1, owner, amount, card}});
            return true;
        }
        if (*action == Names::ToInt(UserAction::Bankrupt)) {
            ClearWait();
            // What the player has goes to the creditor; the tiles go back to the bank.
            if (owner >= 0 && P(owner).Active() && P(p).cash > 0) Transfer(p, owner, P(p).cash);
            Then({Step{StepKind::Bankrupt, p, -1, -1, 0, Names::ToInt(Velmor::eBankruptReason::LACK_OF_MARBLE)}});
            return true;
        }
        return refuse();   // no loans in this game
    }
    if (cmd == N::ReqOlympic) {
        if (!asked || w.decision != Decision::Olympic) return refuse();
        const auto tileId = ReadText(body, "landid");
        const auto action = ReadInt(body, "action");
        if (!action) return refuse();
        if (*action == Names::ToInt(UserAction::Cancel)) {
            ClearWait();
            return true;
        }
        const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
        if (*action != Names::ToInt(UserAction::OK) || !tile || T(*tile).owner != p) return refuse();
        HoldOlympic(p, *tile);
        return true;
    }
    if (cmd == N::ReqWorldTour) {
        if (!asked || w.decision != Decision::WorldTour) return refuse();
        const auto tileId = ReadText(body, "landid");
        const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
        // The travel tile itself is not a valid target, as landing there would start another tour.
        // The journey walks forward, so it earns the salary when it passes the start.
        if (!tile || m_Board.At(*tile).eTileType == TileType::TileType_CruiseTravel) return refuse();
        ClearWait();
        Then({Step{StepKind::Travel, p, *tile, -1, 0, 0}, Step{StepKind::ResolveLanding, p}});
        return true;
    }
    if (cmd == N::ReqSelectAuctionLand) {
        if (!asked || w.decision != Decision::AuctionPick) return refuse();
        const auto tileId = ReadText(body, "landid");
        const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
        if (!tile || !m_Board.IsLand(*tile) || T(*tile).owner >= 0) return refuse();
        OpenAuction(p, *tile);
        return true;
    }
    if (cmd == N::ReqAuction) {
        auto& a = s.auction;
        const auto i = static_cast<std::size_t>(p);
        if (!a.running || w.kind != WaitKind::AuctionTick || a.out[i]) return refuse();
        const auto action = ReadInt(body, "action");
        if (!action) return refuse();
        const auto choice = static_cast<UserAction>(*action);
        if (choice == UserAction::UpPrice) {
            // The price after this raise must be covered. With an opening of 500, a raise of 100,
            // one raise so far and 650 in cash, 500 + 100 * 2 = 700 is refused.
            if (a.opening + a.call * (a.counts[i] + 1) > P(p).cash) return refuse(PacketReason::LackOfMarble);
            ++a.counts[i];
            // The clock advances on every change of a count, up or down, so a player who comes
            // back down to a count ranks behind one who already held it.
            a.reachedAt[i] = ++a.clock;
        } else if (choice == UserAction::DownPrice) {
            if (a.counts[i] <= 0) return refuse();
            --a.counts[i];
            a.reachedAt[i] = ++a.clock;
        } else if (choice == UserAction::GiveUp) {
            a.out[i] = true;
            a.counts[i] = 0;
        } else if (choice == UserAction::OK) {
            // The player stops bidding but stands by the count reached, unlike giving up. Further
            // bids from this player are refused by the test at the top.
            a.out[i] = true;
        } else {
            return refuse();
        }
        Send(json::object{{"cmd", N::AuctionNoti}, {"count", a.counts[i]}, {"owner", Id(p)}, {"action", *action}});
        if (choice == UserAction::GiveUp)
            Send(json::object{{"cmd", N::AuctionGiveup}, {"userid", Id(p)}});
        bool allOut = true;
        for (int o = 0; o < PlayerCount(); ++o)
            if (!a.out[static_cast<std::size_t>(o)]) allOut = false;
        if (allOut) CloseAuction();
        return true;
    }
    return refuse();
}

void Worker::Timeout() {
    if (s.wait.kind == WaitKind::EndCodes) {
        ClearWait();   // the silent clients are not waited for any longer
        return;
    }
    if (s.wait.kind == WaitKind::AuctionTick) {
        AuctionTick();
        return;
    }
    // Reached only for an open question. It stands for the player who did not answer, so the game
    // goes on without that client.
    DefaultDecision();
}

// The decision a silent (or departed) player is taken to have made: decline, give up, pay, or
// the cheapest way out.
void Worker::DefaultDecision() {
    // A copy, because the branches clear the wait and still need its tile, amount and players
    // afterwards.
    const Wait w = s.wait;
    const int p = w.player;
    switch (w.decision) {
    case Decision::OrderDice:
        for (int o = 0; o < PlayerCount(); ++o)
            if (!P(o).left && P(o).orderRoll == 0) RollOrder(o);
        FinishOrdering();
        return;
    case Decision::TurnDice:
        if (P(p).Active()) RollTurnDice();
        else ClearWait();
        return;
    case Decision::Jail: {
        if (!P(p).Active()) {
            ClearWait();
            return;
        }
        const std::string id = Id(p);
        // Goes through the same path as a real answer, so attempts and release are counted alike.
        // The id is copied first, since Request takes it by reference.
        Request(id, p, std::string(Names::PacketNames::ReqJail), json::object{{"choise", Names::ToInt(JailSolution::DICE)}});
        return;
    }
    case Decision::UseTollCard:
        ClearWait();
        // Silence keeps the card and pays the full toll.
        if (P(p).Active()) Then({Step{StepKind::PayToll, p, w.tile, w.other, w.amount, -1}});
        return;
    case Decision::LackOfMarble: {
        // Selling is preferred to bankruptcy while there is a tile. If the sale is not enough,
        // PayToll asks again, and the next default finds no tile and takes the branch below.
        if (P(p).Active() && CheapestOwnTile(p) >= 0) {
            ClearWait();
            SellForShortfall(p, w.amount);
            Then({Step{StepKind::PayToll, p, -1, w.other, w.amount, w.value}});
            return;
        }
        ClearWait();
        if (w.other >= 0 && P(w.other).Active() && P(p).cash > 0) Transfer(p, w.other, P(p).cash);
        Then({Step{StepKind::Bankrupt, p, -1, -1, 0, Names::ToInt(Velmor::eBankruptReason::LACK_OF_MARBLE)}});
        return;
    }
    case Decision::CollectCard: {
        const auto card = static_cast<CardCode>(w.value);
        if (!P(p).Active()) {
            ClearWait();
            return;
        }
        // An active card is kept and any other is used, the two choices that Request would also
        // accept for them.
        CollectCard(p, card, IsActiveCard(card) ? UserAction::OK : UserAction::UsePassiveCard);
        return;
    }
    case Decision::WorldTour:
        ClearWait();
        if (P(p).Active()) Then({Step{StepKind::Travel, p, 0, -1, 0, 0}, Step{StepKind::ResolveLanding, p}});
        return;
    case Decision::Olympic: {
        const int tile = P(p).Active() ? TopOwnTile(p, true) : -1;
        if (tile < 0) {
            ClearWait();
            return;
        }
        HoldOlympic(p, tile);
        return;
    }
    case Decision::AuctionPick: {
        int cheapest = -1;
        for (int t = 0; t < m_Board.Size(); ++t)
            if (m_Board.IsLand(t) && T(t).owner < 0 && (cheapest < 0 || LevelPrice(t, 0) < LevelPrice(cheapest, 0))) cheapest = t;
        if (cheapest < 0 || !P(p).Active()) {
            ClearWait();
            return;
        }
        OpenAuction(p, cheapest);
        return;
    }
    // The offers to buy and to take over end here: clearing the wait declines them.
    default: ClearWait(); return;
    }
}

// Removes a player at any point of the game. Codes owed by the player are dropped first so that
// the others are not held up, and a running auction stops counting them. What follows depends on
// whether they were already bankrupt, were the last one in, or left before or during play.
void Worker::PlayerLeft(int p) {
    P(p).left = true;
    auto& codes = s.wait.codes;
    codes.erase(std::remove_if(codes.begin(), codes.end(), [p](const auto& c) { return c.first == p; }), codes.end());
    if (s.auction.running) s.auction.out[static_cast<std::size_t>(p)] = true;
    if (P(p).bankrupt) {
        Then({Step{StepKind::CheckWin}});
        return;
    }
    bool othersIn = false;
    for (int o = 0; o < PlayerCount(); ++o) othersIn = othersIn || (o != p && P(o).Active());
    if (!othersIn) {
        // Everyone else is out already: this player is the last one standing and wins as they
        // stand. The bankruptcies of those who left just before, still waiting on this player's
        // end codes, are carried out first, in the order they left.
        std::vector<int> pending;
        for (int o = 0; o < PlayerCount(); ++o)
            if (!P(o).bankrupt && P(o).bankruptOrder >= 0) pending.push_back(o);
        std::sort(pending.begin(), pending.end(), [this](int a, int b) { return P(a).bankruptOrder < P(b).bankruptOrder; });
        for (int o : pending) Bankrupt(o, Velmor::eBankruptReason::EXIT_ROOM);
        Finish(Velmor::eGameResult::Bankrupt, p);
        return;
    }
    // The place among those out is fixed at the moment of leaving, although during play the
    // Bankrupt step may have to wait for end codes. Bankrupt keeps an order that is already set.
    P(p).bankruptOrder = s.bankruptCount++;
    if (s.phase == Phase::Loading || s.phase == Phase::Ordering) {
        // Out before the first turn: nothing to clear but the seat.
        P(p).bankrupt = true;
        if (P(p).cash > 0) PayBank(p, P(p).cash);
        if (s.phase == Phase::Ordering) {
            int active = 0;
            for (const auto& o : s.players) active += o.Active() ? 1 : 0;
            if (active <= 1) {
                Then({Step{StepKind::CheckWin}});
                s.phase = Phase::Play;
            }
        }
        return;
    }
    if (s.wait.kind == WaitKind::Decision && s.wait.player == p) {
        // The question dies with the player; the bankruptcy below clears the rest of the turn.
        ClearWait();
        if (p == s.current) VoidTurn();
    }
    // Placed at the front, so it runs as soon as the current wait ends and before the remaining
    // steps of the turn.
    Then({Step{StepKind::Bankrupt, p, -1, -1, 0, Names::ToInt(Velmor::eBankruptReason::EXIT_ROOM)}});
}

}  // namespace

// ------------------------------------------------------------------------------------------------

GameState GameRules::NewGame(std::int64_t buyIn, const std::vector<Seat>& seats, std::uint64_t seed) const {
    GameState state;
    state.buyIn = buyIn;
    state.seed = seed;
    state.rng.seed(seed);
    for (std::size_t i = 0; i < seats.size(); ++i) {
        PlayerState p;
        p.id = seats[i].id;
        p.nickname = seats[i].nickname;
        p.seat = static_cast<int>(i);
        p.cash = buyIn;
        state.players.push_back(std::move(p));
    }
    // The fixed part of the money balance: what all seats bring in together. The bank's payments
    // in and out are counted separately from here on.
    state.startingCash = buyIn * static_cast<std::int64_t>(seats.size());
    state.tiles.assign(static_cast<std::size_t>(m_Board.Size()), TileState{});
    return state;
}

StepResult GameRules::Step(GameState& state, const GameInput& input) const {
    StepResult result;
    // The copy includes the random generator, so a refused input uses up no random numbers and has
    // no trace in the later game.
    GameState work = state;
    Worker worker(*this, work, result.messages);
    if (!worker.Handle(input)) {
        result.messages.clear();
        // Refused inputs come in two kinds: those with a refusal message for the sender and those
        // dropped without one. The caller sees refused set for both.
        if (worker.m_Refusal) result.messages.push_back(std::move(*worker.m_Refusal));
        result.refused = true;
        return result;
    }
    state = std::move(work);
    return result;
}

int GameRules::PlayerIndex(const GameState& state, std::string_view userId) const {
    for (std::size_t i = 0; i < state.players.size(); ++i)
        if (state.players[i].id == userId) return static_cast<int>(i);
    return -1;
}

// True when the owner of this land holds its whole colour group. Resorts are never a monopoly
// here; Ratio raises them by a rule of their own.
bool GameRules::IsMonopoly(const GameState& state, int tile) const {
    if (!m_Board.IsLand(tile)) return false;
    const int owner = state.tiles[static_cast<std::size_t>(tile)].owner;
    if (owner < 0) return false;
    for (int t : m_Board.Groups().at(m_Board.At(tile).GroupID))
        if (state.tiles[static_cast<std::size_t>(t)].owner != owner) return false;
    return true;
}

double GameRules::Ratio(const GameState& state, int tile) const {
    const auto& t = state.tiles[static_cast<std::size_t>(tile)];
    double ratio = t.olympicRatio * t.eventRatio;
    if (IsMonopoly(state, tile)) ratio *= 2.0;
    if (m_Board.IsResort(tile) && t.owner >= 0) {
        int owned = 0;
        for (int r : m_Board.Resorts())
            if (state.tiles[static_cast<std::size_t>(r)].owner == t.owner) ++owned;
        // Doubles for each further resort of the same owner: one gives 1, two give 2, three give
        // 4. The owner test above ensures that at least this tile is counted, so the shift is not
        // negative.
        ratio *= static_cast<double>(1 << (owned - 1));
    }
    // Olympic 2 times event 4 on a monopoly gives 16; the combined value cannot pass 128.
    return std::min(ratio, MAX_RATIO * 8.0);
}

std::int64_t GameRules::Toll(const GameState& state, int tile) const {
    const auto& t = state.tiles[static_cast<std::size_t>(tile)];
    const auto base = Utility::GetTollPrice(state.buyIn, m_Board.At(tile), t.buildings);
    // The multiplication is done in floating point and the fraction is cut off. A base of 1000 at
    // a ratio of 4 gives 4000.
    return static_cast<std::int64_t>(static_cast<double>(base) * Ratio(state, tile));
}

// Tiles count at their purchase price and not at what a sale would bring. This figure ranks the
// players at the end and is shown to them during the game.
std::int64_t GameRules::TotalAssets(const GameState& state, int player) const {
    std::int64_t total = state.players[static_cast<std::size_t>(player)].cash;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = state.tiles[static_cast<std::size_t>(t)];
        if (ts.owner == player) total += Utility::GetPrice(state.buyIn, m_Board.At(t), ts.buildings);
    }
    return total;
}

}  // namespace VelmorServer
