/*
 * Keeps finished games in a database and their replay files in a folder, both under the data
 * directory. Open names a new replay and hands out a recorder that shares ownership of this
 * object; the recorder later calls Store with the result. All reads the stored games back with
 * their players, in order of id.
 */
#include "server/game/link/GameRecords.h"

#include "server/game/GameState.h"
#include "server/game/link/GameRecorder.h"

#include <sys/stat.h>

#include <chrono>

namespace VelmorServer {

GameRecords::GameRecords(const std::filesystem::path& dataDir) : m_Folder(dataDir / "games"), m_Db(dataDir / "games.db") {
    // An existing folder is accepted as it is; mode 0700 then limits it to the account the server
    // runs under.
    std::filesystem::create_directories(m_Folder);
    ::chmod(m_Folder.c_str(), 0700);
    m_Db.Migrate({
        "CREATE TABLE games (id INTEGER PRIMARY KEY AUTOINCREMENT, room TEXT NOT NULL, seed TEXT NOT NULL,"
        " buyin INTEGER NOT NULL, turns INTEGER NOT NULL, result INTEGER NOT NULL, winner TEXT NOT NULL,"
        " replay TEXT NOT NULL, finished INTEGER NOT NULL);"
        "CREATE TABLE game_players (game INTEGER NOT NULL REFERENCES games(id), seat INTEGER NOT NULL,"
        " user_id TEXT NOT NULL, nickname TEXT NOT NULL, rank INTEGER NOT NULL, assets INTEGER NOT NULL,"
        " bankrupt INTEGER NOT NULL, PRIMARY KEY (game, seat));",
    });
    // Replay files are numbered on from the last stored game, so a restart never overwrites one.
    auto last = m_Db.Prepare("SELECT COALESCE(MAX(id), 0) FROM games");
    // An empty table gives 0, so numbering starts at 1; a highest id of 41 makes it start at 42.
    if (last.Step()) m_Next = static_cast<std::uint64_t>(last.Int(0)) + 1;
}

// The number goes up with each Open, whether or not that game is ever stored, so it can run ahead
// of the table's ids; the `replay` column is what links a game to its file. shared_from_this needs
// this object to be held by a shared_ptr already.
std::unique_ptr<GameRecorder> GameRecords::Open(const std::string& room, const GameState& state, const GameOptions& options) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string name = "game-" + std::to_string(stamp) + "-" + std::to_string(m_Next++) + ".jsonl";
    return std::make_unique<GameRecorder>(shared_from_this(), room, name, state, options);
}

void GameRecords::Store(const FinishedGame& game) {
    // One transaction covers the game and its players, so a failure part way leaves no game
    // without its player rows.
    m_Db.Transaction([&] {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        // As text the seed keeps its full unsigned 64-bit range, which a signed integer column
        // could not hold; All parses it back with stoull.
        m_Db.Prepare("INSERT INTO games (room, seed, buyin, turns, result, winner, replay, finished) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, game.room)
            .Bind(2, std::to_string(game.seed))
            .Bind(3, game.buyIn)
            .Bind(4, static_cast<std::int64_t>(game.turns))
            .Bind(5, static_cast<std::int64_t>(game.result))
            .Bind(6, game.winner)
            .Bind(7, game.replay)
            .Bind(8, static_cast<std::int64_t>(now))
            .Run();
        // AUTOINCREMENT ids only grow, so the highest one here is the game just inserted.
        auto id = m_Db.Prepare("SELECT MAX(id) FROM games");
        id.Step();
        const auto gameId = id.Int(0);
        for (const auto& p : game.players)
            m_Db.Prepare("INSERT INTO game_players (game, seat, user_id, nickname, rank, assets, bankrupt) VALUES (?, ?, ?, ?, ?, ?, ?)")
                .Bind(1, gameId)
                .Bind(2, static_cast<std::int64_t>(p.seat))
                .Bind(3, p.id)
                .Bind(4, p.nickname)
                .Bind(5, static_cast<std::int64_t>(p.rank))
                .Bind(6, p.assets)
                .Bind(7, static_cast<std::int64_t>(p.bankrupt ? 1 : 0))
                .Run();
    });
}

std::vector<FinishedGame> GameRecords::All() {
    std::vector<FinishedGame> games;
    std::vector<std::int64_t> ids;
    auto select = m_Db.Prepare("SELECT id, room, seed, buyin, turns, result, winner, replay FROM games ORDER BY id");
    while (select.Step()) {
        FinishedGame g;
        ids.push_back(select.Int(0));
        g.room = select.Text(1);
        g.seed = std::stoull(select.Text(2));
        g.buyIn = select.Int(3);
        g.turns = static_cast<int>(select.Int(4));
        g.result = static_cast<int>(select.Int(5));
        g.winner = select.Text(6);
        g.replay = select.Text(7);
        games.push_back(std::move(g));
    }
    // `ids[i]` is the key of `games[i]`, as both vectors grow together in the loop above.
    for (std::size_t i = 0; i < games.size(); ++i) {
        auto players = m_Db.Prepare("SELECT seat, user_id, nickname, rank, assets, bankrupt FROM game_players WHERE game = ? ORDER BY seat");
        players.Bind(1, ids[i]);
        while (players.Step())
            games[i].players.push_back({players.Text(1), players.Text(2), static_cast<int>(players.Int(0)),
                                        static_cast<int>(players.Int(3)), players.Int(4), players.Int(5) != 0});
    }
    return games;
}

}  // namespace VelmorServer
