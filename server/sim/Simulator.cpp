#include "server/sim/Simulator.h"

#include "server/sim/GameBot.h"
#include "server/sim/HumanPace.h"
#include "server/sim/RuleTally.h"

#include "server/game/GameWire.h"

#include "protocol/ActionPayloads.h"

#include "core/Action.h"
#include "core/EnumName.h"
#include "core/PacketNames.h"
#include "core/eGameResult.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>
#include <type_traits>
#include <variant>

namespace VelmorServer {

namespace json = boost::json;

namespace {

// Bounds a game that never finishes; one that reaches it is reported as not ended.
constexpr int MAX_STEPS = 2000000;

struct Pending {
    std::string from;
    json::object body;
};

// Whether a step may have changed the tiles: any byte of them differs (same bytes, same tiles).
bool TilesMoved(const std::vector<TileState>& before, const std::vector<TileState>& after) {
    static_assert(std::is_trivially_copyable_v<TileState>);
    return before.size() != after.size() || std::memcmp(before.data(), after.data(), before.size() * sizeof(TileState)) != 0;
}

// The players still in, one bit a seat (a game seats at most four).
std::uint32_t PlayersIn(const GameState& state) {
    std::uint32_t in = 0;
    for (std::size_t p = 0; p < state.players.size(); ++p)
        if (state.players[p].Active()) in |= 1u << p;
    return in;
}

}  // namespace

GameReport Simulator::Play(std::uint64_t seed, int players, const std::vector<BotPolicy>& policies, std::int64_t buyIn) const {
    GameReport report;
    report.seed = seed;
    report.players = players;
    std::vector<Seat> seats;
    std::vector<GameBot> bots;
    for (int i = 0; i < players; ++i) {
        seats.push_back({"bot" + std::to_string(i), "Bot " + std::to_string(i)});
        const auto policy = policies.empty() ? BotPolicy::Careful : policies[static_cast<std::size_t>(i) % policies.size()];
        bots.emplace_back(seats.back().id, m_Rules.GetBoard(), buyIn, seed * 7919 + static_cast<std::uint64_t>(i) + 1, policy);
    }
    GameState state = m_Rules.NewGame(buyIn, seats, seed);
    std::deque<Pending> queue;
    // The bots hear a message as a client does: its JSON.
    auto hear = [&](const std::string& to, const json::object& body) {
        for (auto& bot : bots)
            if (to.empty() || to == bot.UserId())
                for (auto& request : bot.OnMessage(body)) queue.push_back({bot.UserId(), std::move(request)});
    };
    auto deliver = [&](const std::vector<GameMessage>& messages) {
        for (const auto& m : messages) hear(m.to, GameWire::Body(m));
    };
    RuleTally tally(m_Rules.GetBoard());
    std::vector<TileState> before;   // the tiles before the step, for the tally (kept to save its allocation)
    // The tiles' faults are looked for again only when the tiles or the players still in changed:
    // the same tiles have the same faults (reported again at every step all the same).
    std::vector<std::string> tileFaults = TileFaults(state);
    std::uint32_t playersIn = PlayersIn(state);
    auto step = [&](const GameInput& input) {
        before = state.tiles;
        const auto result = m_Rules.Step(state, input);
        if (const auto in = PlayersIn(state); in != playersIn || TilesMoved(before, state.tiles)) {
            tileFaults = TileFaults(state);
            playersIn = in;
        }
        ++report.steps;
        tally.Add(before, result.messages);
        report.seconds += HumanPace::Seconds(result.messages);
        if (result.refused && !result.messages.empty() && report.violations.size() < 20)
            report.violations.push_back("refused " + input.cmd + " " + json::serialize(input.body) + " from " + input.userId);
        if (!result.error.empty() && report.violations.size() < 20) report.violations.push_back(result.error);
        Check(state, result.messages, tileFaults, report);
        deliver(result.messages);
    };
    step(GameInput::Start());
    // The room's "enter_game", after which every client loads the board and reports it.
    hear({}, json::object{{"cmd", Velmor::PacketNames::EnterGame}, {"result", 1}});
    while (state.phase != Phase::Over && report.steps < MAX_STEPS) {
        if (!queue.empty()) {
            auto next = std::move(queue.front());
            queue.pop_front();
            const auto cmd = std::string(next.body.at("cmd").as_string());
            step(GameInput::Request(next.from, cmd, std::move(next.body)));
            continue;
        }
        // Nothing more from the players: only the clock can move the game. That is right for an
        // auction's count-down; anything else means the game waits for what nobody will send.
        if (state.wait.kind == WaitKind::None) {
            report.violations.push_back("the game stopped with nothing awaited");
            break;
        }
        if (state.wait.kind != WaitKind::AuctionTick)
            report.violations.push_back("turn " + std::to_string(state.turnCount) + ": waited for " +
                                        (state.wait.kind == WaitKind::EndCodes ? std::string("end codes") : std::string("a decision")) +
                                        " that nobody sent");
        step(GameInput::Timeout(state.wait.seq));
    }
    report.turns = state.turnCount;
    report.ended = state.phase == Phase::Over;
    report.turnLimit = report.ended && state.result == Velmor::ToInt(Velmor::eGameResult::None);
    report.result = state.result;
    if (state.winner >= 0) report.winner = state.players[static_cast<std::size_t>(state.winner)].id;
    if (!report.ended) report.violations.push_back("the game did not end");
    for (const auto& bot : bots) {
        report.seatChoices.push_back(bot.Choices());
        for (const auto& [what, n] : bot.Choices()) report.choices[what] += n;
    }
    report.rules = tally.Counts();
    return report;
}

std::vector<std::string> Simulator::TileFaults(const GameState& state) const {
    std::vector<std::string> faults;
    const auto& board = m_Rules.GetBoard();
    for (int t = 0; t < board.Size(); ++t) {
        const auto& tile = state.tiles[static_cast<std::size_t>(t)];
        if (tile.owner < 0) {
            for (auto b : tile.buildings)
                if (b != 0) faults.push_back("buildings on an unowned tile " + board.At(t).ObjectID);
            continue;
        }
        if (!board.IsProperty(t)) faults.push_back("owned special tile " + board.At(t).ObjectID);
        if (!state.players[static_cast<std::size_t>(tile.owner)].Active()) faults.push_back("a tile of a player who is out: " + board.At(t).ObjectID);
        if (tile.buildings[0] < 1) faults.push_back("an owned tile without its land: " + board.At(t).ObjectID);
        int landmarks = tile.buildings[4] + tile.buildings[5] + tile.buildings[6];
        if (landmarks > 1 || (landmarks == 1 && (tile.buildings[1] < 1 || tile.buildings[2] < 1 || tile.buildings[3] < 1)))
            faults.push_back("a landmark without a full tile: " + board.At(t).ObjectID);
    }
    return faults;
}

void Simulator::Check(const GameState& state, const std::vector<GameMessage>& messages, const std::vector<std::string>& tileFaults,
                      GameReport& report) const {
    if (report.violations.size() > 20) return;
    std::int64_t cash = 0;
    for (const auto& p : state.players) {
        cash += p.cash;
        if (p.cash < 0) report.violations.push_back("negative cash for " + p.id);
    }
    if (cash != state.startingCash + state.paidByBank - state.paidToBank)
        report.violations.push_back("money not conserved at step " + std::to_string(report.steps));
    report.violations.insert(report.violations.end(), tileFaults.begin(), tileFaults.end());
    // What the players are told: no tile in two players' land lists.
    for (const auto& m : messages) {
        const auto* action = std::get_if<GameAction>(&m.event);
        const auto* players = action != nullptr ? std::get_if<Velmor::Protocol::PlayerInfoPayload>(&action->arg) : nullptr;
        if (players == nullptr || !players->info) continue;
        std::vector<std::string_view> seen;   // a board's few tiles: a list is the cheapest set
        for (const auto& info : *players->info)
            for (const auto& land : info.LandList) {
                if (std::find(seen.begin(), seen.end(), land) != seen.end()) report.violations.push_back("two owners told for " + land);
                else seen.push_back(land);
            }
    }
}

}  // namespace VelmorServer
