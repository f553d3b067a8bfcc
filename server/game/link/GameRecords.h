#pragma once
// Where games are kept, running and finished, in the server's store (SQLite games.db in the data
// folder, or the PostgreSQL database of --database): the log of every game (its header, its room
// and seats, each accepted input with its step number and a digest of the messages it produced),
// and for each finished game its seed, buy-in, turns, outcome and replay file, and each player's
// seat, rank and final assets. A finished game's replay file (JSON lines, under games/ in the
// data folder) is written whole from its log, named by the log's number.
#include "server/storage/SqlDatabase.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VelmorServer {

class GameRecorder;
class GameRules;
class Room;
class SqliteDatabase;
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

// One game's log as the store holds it.
struct LoggedGame {
    std::int64_t id = 0;
    std::string room;
    std::string header;     // the replay's first line (GameReplay::Header)
    std::string seats;      // the room and its seats (RoomSnapshot)
    bool finished = false;
    std::string outcome;    // a finished game's last line (GameReplay::End)
    std::string replay;     // a finished game's file name under games/
    struct Input {
        std::int64_t step = 0;
        std::string line;   // the {"in": ...} line
        std::string digest; // of the messages the input produced
    };
    std::vector<Input> inputs;
};

class GameRecords : public std::enable_shared_from_this<GameRecords> {
public:
    // The games of DIR/games.db, a SQLite file of their own.
    explicit GameRecords(const std::filesystem::path& dataDir);
    // The games in `db` (which outlives this); replay files under DIR/games.
    GameRecords(SqlDatabase& db, const std::filesystem::path& dataDir);
    ~GameRecords();

    // Starts the log of a game that starts now under `options` in `room`, and a recorder for it.
    // Throws when the store cannot write.
    std::unique_ptr<GameRecorder> Open(const Room& room, const GameState& state, const GameOptions& options);
    // Appends input `step` of log `game`; with `finished`, the game is stored as finished (its
    // record, its last line `outcome`) in the same transaction. Throws when the store cannot
    // write it (then nothing of it is written); a step already there is refused the same way.
    void Append(std::int64_t game, std::int64_t step, const std::string& line, const std::string& digest,
                const FinishedGame* finished = nullptr, const std::string& outcome = {});
    // The logs of running games (finished = false), or of finished ones, with their inputs.
    std::vector<LoggedGame> Logs(bool finished);
    // One game's log; throws when there is none.
    LoggedGame Log(std::int64_t game);
    void Store(const FinishedGame& game);
    std::vector<FinishedGame> All();
    const std::filesystem::path& Folder() const { return m_Folder; }
    SqlDatabase& Database() { return m_Db; }

    // A log's replay file name.
    static std::string FileName(std::int64_t game);

private:
    void StoreIn(const FinishedGame& game);
    std::vector<LoggedGame> Read(bool byId, std::int64_t key);

    std::filesystem::path m_Folder;
    std::unique_ptr<SqliteDatabase> m_OwnFile;   // with the first constructor
    SqlDatabase& m_Db;
};

}  // namespace VelmorServer
