/*
 * Runs a game one input at a time and works out the amounts the rules charge. Step and Snapshot
 * leave the play itself to a RulesWorker, which writes into the state and the message list it is
 * given. The amount functions only read the state: Toll multiplies a tile's base price by Ratio,
 * which in turn asks IsMonopoly.
 */
#include "server/game/GameRules.h"

#include "server/game/RulesHelpers.h"
#include "server/game/RulesWorker.h"

#include "rules/TollRules.h"

#include <algorithm>

namespace VelmorServer {

// A player's index is the seat's place in `seats`, and tile owners refer to that index. Three
// seats with a buy-in of 1000 give a starting sum of 3000, the base of the cash conservation
// check.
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
    state.startingCash = buyIn * static_cast<std::int64_t>(seats.size());
    state.tiles.assign(static_cast<std::size_t>(m_Board.Size()), TileState{});
    return state;
}

StepResult GameRules::Step(GameState& state, const GameInput& input) const {
    StepResult result;
    // Every handler checks an input against the state before it changes anything, so a refused
    // or dropped input has changed nothing and the step works on the state itself.
    RulesWorker worker(*this, state, result.messages);
    if (!worker.Handle(input)) {
        // The worker shares this vector, so whatever it wrote before refusing is dropped. The
        // refusal goes in first and the repeated question after it.
        result.messages.clear();
        if (auto refusal = worker.TakeRefusal()) result.messages.push_back(std::move(*refusal));
        if (worker.AnswerRefused()) RulesWorker(*this, state, result.messages).AskAgain(input.userId);
        result.refused = true;
        return result;
    }
    result.error = worker.Error();
    const auto question = worker.Question();
    // The question counts only if its number is still that of the open wait; one already replaced
    // by another wait within the step is not reported.
    if (question && state.wait.kind == WaitKind::Decision && state.wait.seq == question->second) result.question = question->first;
    return result;
}

std::vector<GameMessage> GameRules::Snapshot(const GameState& state) const {
    std::vector<GameMessage> messages;
    // The worker needs a state it can change, so it gets a copy and the running game stays as it
    // is.
    GameState copy = state;
    RulesWorker(*this, copy, messages).SendSnapshot();
    return messages;
}

int GameRules::PlayerIndex(const GameState& state, std::string_view userId) const {
    for (std::size_t i = 0; i < state.players.size(); ++i)
        if (state.players[i].id == userId) return static_cast<int>(i);
    return -1;
}

bool GameRules::IsMonopoly(const GameState& state, int tile) const {
    if (!m_Board.IsLand(tile)) return false;
    const int owner = state.tiles[static_cast<std::size_t>(tile)].owner;
    // Without this check a group owned entirely by the bank would match -1 with -1 and pass as a
    // monopoly.
    if (owner < 0) return false;
    for (int t : m_Board.Groups().at(m_Board.At(tile).GroupID))
        if (state.tiles[static_cast<std::size_t>(t)].owner != owner) return false;
    return true;
}

// The factors multiply: an olympic ratio of 2 on a monopoly tile with an event ratio of 1 gives 4.
// For an owned resort the count includes the tile itself, so it is at least 1. The cap applies to
// the finished product.
double GameRules::Ratio(const GameState& state, int tile) const {
    const auto& t = state.tiles[static_cast<std::size_t>(tile)];
    double ratio = t.olympicRatio * t.eventRatio;
    if (IsMonopoly(state, tile)) ratio *= 2.0;
    if (m_Board.IsResort(tile) && t.owner >= 0) {
        int owned = 0;
        for (int r : m_Board.Resorts())
            if (state.tiles[static_cast<std::size_t>(r)].owner == t.owner) ++owned;
        ratio *= static_cast<double>(Velmor::Common::TollRules::ResortMultiplier(owned));
    }
    return std::min(ratio, MAX_RATIO * 8.0);
}

// The cast drops the fraction: a base of 333 at a ratio of 1.5 is 499.5 and charges 499.
std::int64_t GameRules::Toll(const GameState& state, int tile) const {
    const auto& t = state.tiles[static_cast<std::size_t>(tile)];
    const auto base = Utility::GetTollPrice(state.buyIn, m_Board.At(tile), t.buildings);
    return static_cast<std::int64_t>(static_cast<double>(base) * Ratio(state, tile));
}

// Property counts at its price with the standing buildings; toll multipliers do not add to it.
std::int64_t GameRules::TotalAssets(const GameState& state, int player) const {
    std::int64_t total = state.players[static_cast<std::size_t>(player)].cash;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = state.tiles[static_cast<std::size_t>(t)];
        if (ts.owner == player) total += Utility::GetPrice(state.buyIn, m_Board.At(t), ts.buildings);
    }
    return total;
}

}  // namespace VelmorServer
