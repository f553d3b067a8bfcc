#pragma once
// Where finished games are kept: one SQLite database (games.db: each game's seed, buy-in, turns,
// outcome and replay file; each player's seat, rank and final assets) and one JSON-lines replay
// file per game under games/ in the data folder.
#include "server/account/SqliteDatabase.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VelmorServer {

class GameRecorder;
class GameRules;
struct GameOptions;
struct GameState;

struct FinishedGame {
    std::string room;
    std::uint64_t seed = 0;
    std::int64_t buyIn = 0;
    int turns = 0;
    int result = -1;
    std::string winner;
    std::string replay;             // file name under games/
    struct Player {
        std::string id;
        std::string nickname;
        int seat = 0;
        int rank = 0;
        std::int64_t assets = 0;
        bool bankrupt = false;
    };
    std::vector<Player> players;
};

class GameRecords : public std::enable_shared_from_this<GameRecords> {
public:
    explicit GameRecords(const std::filesystem::path& dataDir);

    // A recorder for a game that starts now under `options`.
    std::unique_ptr<GameRecorder> Open(const std::string& room, const GameState& state, const GameOptions& options);
    void Store(const FinishedGame& game);
    std::vector<FinishedGame> All();
    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
    SqliteDatabase m_Db;
    std::uint64_t m_Next = 1;
};

}  // namespace VelmorServer
