/*
 * Stores games in one SQL database through two pairs of tables: game_logs with game_inputs for the
 * log of each game, and games with game_players for the results of finished ones. Open makes the
 * log's row and a recorder, which then calls Append for each step; the last Append also writes the
 * result and marks the log finished. Logs and Log both read through Read, for a restart or for a
 * replay file. The same query texts serve SQLite and PostgreSQL, so both lists of migrations must
 * give the same tables and columns.
 */
#include "server/game/link/GameRecords.h"

#include "server/account/SqliteDatabase.h"
#include "server/game/GameReplay.h"
#include "server/game/GameState.h"
#include "server/game/link/GameRecorder.h"
#include "server/game/link/RoomSnapshot.h"
#include "server/lobby/Room.h"

#include <boost/json/serialize.hpp>

#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

namespace VelmorServer {

namespace {

constexpr const char* TRACK = "games";

// Each entry makes one schema version; new versions are appended, never edited.
const std::vector<const char*> SQLITE_MIGRATIONS = {
    // 1: finished games and their players
    "CREATE TABLE games (id INTEGER PRIMARY KEY AUTOINCREMENT, room TEXT NOT NULL, seed TEXT NOT NULL,"
    " buyin INTEGER NOT NULL, turns INTEGER NOT NULL, result INTEGER NOT NULL, winner TEXT NOT NULL,"
    " replay TEXT NOT NULL, finished INTEGER NOT NULL);"
    "CREATE TABLE game_players (game INTEGER NOT NULL REFERENCES games(id), seat INTEGER NOT NULL,"
    " user_id TEXT NOT NULL, nickname TEXT NOT NULL, rank INTEGER NOT NULL, assets INTEGER NOT NULL,"
    " bankrupt INTEGER NOT NULL, PRIMARY KEY (game, seat));",
    // 2: the log of every game, running or finished; a number is never given twice
    "CREATE TABLE game_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, room TEXT NOT NULL, header TEXT NOT NULL,"
    " seats TEXT NOT NULL, started INTEGER NOT NULL, finished INTEGER NOT NULL DEFAULT 0,"
    " outcome TEXT NOT NULL DEFAULT '', replay TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE game_inputs (game INTEGER NOT NULL REFERENCES game_logs(id), step INTEGER NOT NULL,"
    " line TEXT NOT NULL, digest TEXT NOT NULL, PRIMARY KEY (game, step));",
};

// Ids, money, times and step numbers are BIGINT here because PostgreSQL's INTEGER has 32 bits,
// while SQLite's holds 64. A new version needs an entry in both lists, at the same place.
const std::vector<const char*> POSTGRES_MIGRATIONS = {
    // 1: finished games and their players
    "CREATE TABLE games (id BIGSERIAL PRIMARY KEY, room TEXT NOT NULL, seed TEXT NOT NULL,"
    " buyin BIGINT NOT NULL, turns INTEGER NOT NULL, result INTEGER NOT NULL, winner TEXT NOT NULL,"
    " replay TEXT NOT NULL, finished BIGINT NOT NULL);"
    "CREATE TABLE game_players (game BIGINT NOT NULL REFERENCES games(id), seat INTEGER NOT NULL,"
    " user_id TEXT NOT NULL, nickname TEXT NOT NULL, rank INTEGER NOT NULL, assets BIGINT NOT NULL,"
    " bankrupt INTEGER NOT NULL, PRIMARY KEY (game, seat));",
    // 2: the log of every game, running or finished
    "CREATE TABLE game_logs (id BIGSERIAL PRIMARY KEY, room TEXT NOT NULL, header TEXT NOT NULL,"
    " seats TEXT NOT NULL, started BIGINT NOT NULL, finished INTEGER NOT NULL DEFAULT 0,"
    " outcome TEXT NOT NULL DEFAULT '', replay TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE game_inputs (game BIGINT NOT NULL REFERENCES game_logs(id), step BIGINT NOT NULL,"
    " line TEXT NOT NULL, digest TEXT NOT NULL, PRIMARY KEY (game, step));",
};

// Wall-clock time, since the value is stored and read after a restart, when a steady clock's count
// would mean nothing.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void MakeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
}

}  // namespace

// m_Db refers to the object m_OwnFile owns, and members are built in the order they are declared,
// so m_OwnFile must stay declared before m_Db.
GameRecords::GameRecords(const std::filesystem::path& dataDir)
    : m_Folder(dataDir / "games"), m_OwnFile(std::make_unique<SqliteDatabase>(dataDir / "games.db")), m_Db(*m_OwnFile) {
    MakeFolder(m_Folder);
    m_Db.MigrateTrack(TRACK, SQLITE_MIGRATIONS);
}

// The database belongs to the caller and m_OwnFile stays null. Its kind picks the list of
// migrations, as the two dialects differ in their id columns.
GameRecords::GameRecords(SqlDatabase& db, const std::filesystem::path& dataDir) : m_Folder(dataDir / "games"), m_Db(db) {
    MakeFolder(m_Folder);
    m_Db.MigrateTrack(TRACK, m_Db.Kind() == SqlDatabase::Backend::Sqlite ? SQLITE_MIGRATIONS : POSTGRES_MIGRATIONS);
}

// Defined here, where SqliteDatabase is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
GameRecords::~GameRecords() = default;

std::string GameRecords::FileName(std::int64_t game) { return "game-" + std::to_string(game) + ".jsonl"; }

std::unique_ptr<GameRecorder> GameRecords::Open(const Room& room, const GameState& state, const GameOptions& options) {
    const auto header = boost::json::serialize(GameReplay::Header(state, room.Id(), options));
    const auto made = m_Db.Exec(
        "INSERT INTO game_logs (room, header, seats, started) VALUES (?1, ?2, ?3, ?4) RETURNING id",
        {room.Id(), header, boost::json::serialize(RoomSnapshot::Write(room)), NowSeconds()});
    // The recorder shares ownership of this store, so the store lives as long as a game still
    // writes to it. shared_from_this throws unless a shared_ptr already owns this object. The log
    // has no inputs yet, so the first step is number 0.
    return std::make_unique<GameRecorder>(shared_from_this(), made.Int(0, 0), room.Id(), state, std::vector<GameInput>{});
}

void GameRecords::Append(std::int64_t game, std::int64_t step, const std::string& line, const std::string& digest,
                         const FinishedGame* finished, const std::string& outcome) {
    const auto insert = [&] {
        m_Db.Exec("INSERT INTO game_inputs (game, step, line, digest) VALUES (?1, ?2, ?3, ?4)", {game, step, line, digest});
    };
    if (finished == nullptr) return insert();   // one statement: a transaction of its own
    // The last input, the result and the finished mark stand or fall together. Otherwise a restart
    // could find a log marked as running whose replay ends the game, which Rebuild refuses. The
    // rows in games and game_logs have ids of their own; the replay name is what ties them
    // together.
    m_Db.Transaction([&] {
        insert();
        StoreIn(*finished);
        m_Db.Exec("UPDATE game_logs SET finished = 1, outcome = ?1, replay = ?2 WHERE id = ?3",
                  {outcome, finished->replay, game});
    });
}

std::vector<LoggedGame> GameRecords::Logs(bool finished) { return Read(false, finished ? 1 : 0); }

LoggedGame GameRecords::Log(std::int64_t game) {
    auto logs = Read(true, game);
    if (logs.empty()) throw std::runtime_error("no game log " + std::to_string(game));
    return std::move(logs.front());
}

// The condition is one of two fixed texts and the key is bound as a parameter, so both queries
// below select the same games. Both sort by game number, which the merging loop needs.
std::vector<LoggedGame> GameRecords::Read(bool byId, std::int64_t key) {
    // One game by its number, or every game that is (1) or is not (0) finished.
    const char* which = byId ? "l.id = ?1" : "l.finished = ?1";
    std::vector<LoggedGame> logs;
    const auto rows = m_Db.Exec(
        std::string("SELECT l.id, l.room, l.header, l.seats, l.finished, l.outcome, l.replay FROM game_logs l WHERE ") +
            which + " ORDER BY l.id",
        {key});
    for (std::size_t r = 0; r < rows.Size(); ++r) {
        LoggedGame& log = logs.emplace_back();
        log.id = rows.Int(r, 0);
        log.room = rows.Text(r, 1);
        log.header = rows.Text(r, 2);
        log.seats = rows.Text(r, 3);
        log.finished = rows.Int(r, 4) != 0;
        log.outcome = rows.Text(r, 5);
        log.replay = rows.Text(r, 6);
    }
    // All inputs in one pass, in order: a restart with many running games reads them at once.
    const auto inputs = m_Db.Exec(
        std::string("SELECT i.game, i.step, i.line, i.digest FROM game_inputs i JOIN game_logs l ON l.id = i.game WHERE ") +
            which + " ORDER BY i.game, i.step",
        {key});
    // Both lists are sorted by game, so `at` only moves forward. With logs 3, 5 and 7 and inputs
    // of games 3, 3 and 7, it stays at 0 for the first two and then goes to 2; game 5 keeps an
    // empty list of inputs.
    std::size_t at = 0;
    for (std::size_t r = 0; r < inputs.Size(); ++r) {
        const auto game = inputs.Int(r, 0);
        while (at < logs.size() && logs[at].id < game) ++at;
        // An input whose game is not among the logs read above is passed over, and `at` stays
        // where it is for the next one.
        if (at == logs.size() || logs[at].id != game) continue;
        logs[at].inputs.push_back({inputs.Int(r, 1), inputs.Text(r, 2), inputs.Text(r, 3)});
    }
    return logs;
}

void GameRecords::Store(const FinishedGame& game) {
    // In a transaction, so that a game is not left stored with only some of its players. The logs
    // are not touched.
    m_Db.Transaction([&] { StoreIn(game); });
}

// Makes several inserts and opens no transaction itself, so callers must hold one, as Append and
// Store do. The seed goes in as text because it is unsigned with 64 bits: 18446744073709551615
// does not fit a signed column, whose largest value is 9223372036854775807.
void GameRecords::StoreIn(const FinishedGame& game) {
    const auto made = m_Db.Exec(
        "INSERT INTO games (room, seed, buyin, turns, result, winner, replay, finished) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id",
        {game.room, std::to_string(game.seed), game.buyIn, std::int64_t{game.turns}, std::int64_t{game.result},
         game.winner, game.replay, NowSeconds()});
    const auto gameId = made.Int(0, 0);
    for (const auto& p : game.players)
        m_Db.Exec("INSERT INTO game_players (game, seat, user_id, nickname, rank, assets, bankrupt) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {gameId, std::int64_t{p.seat}, p.id, p.nickname, std::int64_t{p.rank}, p.assets,
                   std::int64_t{p.bankrupt ? 1 : 0}});
}

std::vector<FinishedGame> GameRecords::All() {
    std::vector<FinishedGame> games;
    // FinishedGame has no id, so the row ids are kept here in the same order: ids[i] belongs to
    // games[i] when the players are fetched below.
    std::vector<std::int64_t> ids;
    const auto rows = m_Db.Exec("SELECT id, room, seed, buyin, turns, result, winner, replay FROM games ORDER BY id");
    for (std::size_t r = 0; r < rows.Size(); ++r) {
        FinishedGame g;
        ids.push_back(rows.Int(r, 0));
        g.room = rows.Text(r, 1);
        // Reads back the decimal text StoreIn wrote; stoull throws if the column holds no number
        // or one too large.
        g.seed = std::stoull(rows.Text(r, 2));
        g.buyIn = rows.Int(r, 3);
        g.turns = static_cast<int>(rows.Int(r, 4));
        g.result = static_cast<int>(rows.Int(r, 5));
        g.winner = rows.Text(r, 6);
        g.replay = rows.Text(r, 7);
        games.push_back(std::move(g));
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto players = m_Db.Exec(
            "SELECT seat, user_id, nickname, rank, assets, bankrupt FROM game_players WHERE game = ?1 ORDER BY seat", {ids[i]});
        // The values follow the order of FinishedGame::Player, not of the query: the seat is
        // column 0 but the third field.
        for (std::size_t r = 0; r < players.Size(); ++r)
            games[i].players.push_back({players.Text(r, 1), players.Text(r, 2), static_cast<int>(players.Int(r, 0)),
                                        static_cast<int>(players.Int(r, 3)), players.Int(r, 4), players.Int(r, 5) != 0});
    }
    return games;
}

}  // namespace VelmorServer
