/*
 * Keeps a game's inputs in memory in step with its stored log. Step sends an input to the store
 * first and adds it to m_Inputs only when that succeeds, so the size of m_Inputs is also the
 * number of the next step. After a failed write, Rebuild plays m_Inputs from m_Start to give the
 * state before the failed step. The input that ends the game also stores its outcome, and the
 * replay file is then made from the log read back.
 */
#include "server/game/link/GameRecorder.h"

#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/GameRestore.h"

#include "engine/log/Log.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace VelmorServer {

GameRecorder::GameRecorder(std::shared_ptr<GameRecords> records, std::int64_t game, std::string room, GameState start,
                           std::vector<GameInput> inputs)
    : m_Records(std::move(records)), m_Game(game), m_Room(std::move(room)), m_Start(std::move(start)),
      m_Inputs(std::move(inputs)) {}

std::string GameRecorder::Digest(const std::vector<boost::json::object>& bodies) {
    // FNV-1a over the serialised messages: enough to tell a replay that sends something else.
    std::uint64_t hash = 14695981039346656037ull;
    // A newline closes each message, so the same bytes split differently give another digest: "ab"
    // is not "a" then "b". Serialised JSON holds no raw newline of its own. A step without
    // messages gives the starting value, cbf29ce484222325.
    for (const auto& body : bodies) {
        for (const char c : boost::json::serialize(body)) {
            // char may be signed: without the cast a byte above 127 would be sign-extended and
            // change the hash's upper bits too.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        hash ^= '\n';
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

FinishedGame GameRecorder::Outcome(const std::string& room, const std::string& replay, const GameState& state,
                                   const GameRules& rules) {
    FinishedGame game;
    game.room = room;
    game.seed = state.seed;
    game.buyIn = state.buyIn;
    game.turns = state.turnCount;
    game.result = state.result;
    if (state.winner >= 0) game.winner = state.players[static_cast<std::size_t>(state.winner)].id;
    game.replay = replay;
    for (std::size_t i = 0; i < state.players.size(); ++i) {
        const auto& p = state.players[i];
        FinishedGame::Player row;
        row.id = p.id;
        row.nickname = p.nickname;
        row.seat = p.seat;
        // The rank is the place of the player's index in ranking, counted from 0: with ranking {2,
        // 0, 1}, player 2 gets rank 0 and player 0 gets rank 1. An index that is not there gets
        // ranking's size.
        const auto at = std::find(state.ranking.begin(), state.ranking.end(), static_cast<int>(i));
        row.rank = static_cast<int>(at - state.ranking.begin());
        row.assets = rules.TotalAssets(state, static_cast<int>(i));
        row.bankrupt = p.bankrupt;
        game.players.push_back(std::move(row));
    }
    return game;
}

bool GameRecorder::Step(const GameInput& input, const std::vector<boost::json::object>& bodies, const GameState& after,
                        const GameRules& rules) {
    const std::string line = boost::json::serialize(GameReplay::Input(input));
    const bool over = after.phase == Phase::Over;
    FinishedGame finished;
    std::string outcome;
    if (over) {
        finished = Outcome(m_Room, GameRecords::FileName(m_Game), after, rules);
        outcome = boost::json::serialize(GameReplay::End(after, rules));
    }
    try {
        // Steps() does not count this input yet, so it is this input's number; after a failed
        // write the next try uses the same number.
        m_Records->Append(m_Game, Steps(), line, Digest(bodies), over ? &finished : nullptr, outcome);
    } catch (const std::exception& e) {
        if (!m_Failing)
            Engine::Log::Error("room " + m_Room + ": the game store cannot write step " + std::to_string(Steps()) +
                               " of game " + std::to_string(m_Game) + "; the game waits for it (" + e.what() + ")");
        m_Failing = true;
        return false;
    }
    if (m_Failing) Engine::Log::Info("room " + m_Room + ": the game store writes again; game " + std::to_string(m_Game) + " goes on");
    m_Failing = false;
    m_Inputs.push_back(input);
    if (over) {
        // From the log as stored: what the file says is what a restart would play.
        std::string error;
        try {
            const auto game = GameRestore::Rebuild(m_Records->Log(m_Game), rules.GetBoard(), rules.Options(), error);
            if (!game) throw std::runtime_error("its log does not replay: " + error);
            WriteFile(m_Records->Folder(), finished.replay, game->lines);
        } catch (const std::exception& e) {
            // The log holds it all: the next start writes the file from it.
            Engine::Log::Error("cannot write the replay file " + finished.replay + ": " + e.what());
        }
    }
    return true;
}

GameState GameRecorder::Rebuild(const GameRules& rules) const {
    GameState state = m_Start;
    for (const auto& input : m_Inputs) rules.Step(state, input);
    return state;
}

void GameRecorder::WriteFile(const std::filesystem::path& folder, const std::string& name, const std::vector<std::string>& lines) {
    const auto file = folder / name;
    const auto partial = folder / (name + ".partial");
    {
        std::ofstream out(partial, std::ios::out | std::ios::trunc);
        for (const auto& line : lines) out << line << '\n';
        // Flushed before the check, since a write error could otherwise show only when the stream
        // closes, after the check has passed.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    // The block above has closed the stream by now. A rename within one folder swaps the name in
    // one step, so no half-written file ever carries the final name; RestoreAll counts on this
    // when it takes an existing file as done.
    std::filesystem::rename(partial, file);
}

}  // namespace VelmorServer
