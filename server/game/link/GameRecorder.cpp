#include "server/game/link/GameRecorder.h"

#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"

#include "engine/log/Log.h"

#include <boost/json/serialize.hpp>

namespace VelmorServer {

GameRecorder::GameRecorder(std::shared_ptr<GameRecords> records, std::string room, std::string fileName, const GameState& state,
                           const GameOptions& options)
    : m_Records(std::move(records)), m_Room(std::move(room)), m_FileName(std::move(fileName)),
      m_File(m_Records->Folder() / m_FileName, std::ios::out | std::ios::trunc) {
    if (!m_File) Engine::Log::Warning("cannot write the game record " + (m_Records->Folder() / m_FileName).string());
    Write(GameReplay::Header(state, m_Room, options));
}

void GameRecorder::Write(const boost::json::object& line) {
    if (!m_File) return;
    m_File << boost::json::serialize(line) << '\n';
}

void GameRecorder::Step(const GameInput& input, const std::vector<GameMessage>& messages,
                        const std::vector<boost::json::object>& bodies) {
    Write(GameReplay::Input(input));
    for (std::size_t i = 0; i < messages.size(); ++i) Write(GameReplay::Output(messages[i].to, bodies[i]));
}

void GameRecorder::Finish(const GameState& state, const GameRules& rules) {
    Write(GameReplay::End(state, rules));
    m_File.flush();
    FinishedGame game;
    game.room = m_Room;
    game.seed = state.seed;
    game.buyIn = state.buyIn;
    game.turns = state.turnCount;
    game.result = state.result;
    if (state.winner >= 0) game.winner = state.players[static_cast<std::size_t>(state.winner)].id;
    game.replay = m_FileName;
    for (std::size_t i = 0; i < state.players.size(); ++i) {
        const auto& p = state.players[i];
        FinishedGame::Player row;
        row.id = p.id;
        row.nickname = p.nickname;
        row.seat = p.seat;
        const auto at = std::find(state.ranking.begin(), state.ranking.end(), static_cast<int>(i));
        row.rank = static_cast<int>(at - state.ranking.begin());
        row.assets = rules.TotalAssets(state, static_cast<int>(i));
        row.bankrupt = p.bankrupt;
        game.players.push_back(std::move(row));
    }
    try {
        m_Records->Store(game);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("cannot store the finished game: ") + e.what());
    }
}

}  // namespace VelmorServer
