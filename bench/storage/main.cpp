// velmor-store-bench: the game log's cost per input on SQLite and PostgreSQL against one step of
// the rules, and the time a start takes to restore many running games (see README.md).
#include "server/BotTable.h"
#include "server/TestPostgres.h"
#include "server/TestServer.h"

#include "server/account/SqliteDatabase.h"
#include "server/game/GameReplay.h"
#include "server/game/GameWire.h"
#include "server/game/link/BotPlayers.h"
#include "server/game/link/GameRecorder.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/GameRestore.h"
#include "server/game/link/RulesGame.h"
#include "server/core/LogLimiter.h"
#include "server/lobby/Lobby.h"
#include "server/storage/PgDatabase.h"

#include "engine/log/Log.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace VelmorServer;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps the fraction of a microsecond, since the figures printed per input can be small.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Plays one bot game to its end to get a real log, then uses that log for three timings: the rules
// alone, the logging on top of them, and the restoring of many copies. The database and the folder
// belong to the caller and must outlive the call.
void Measure(const char* name, SqlDatabase& db, const std::filesystem::path& dir, int games, int turns) {
    auto records = std::make_shared<GameRecords>(db, dir);
    GameOptions options;
    options.maxTurns = turns;
    options.auctionSeconds = 1;
    const GameRules rules(Board::BuiltIn(), options);
    {
        // The inner scope destroys the table and the game before the log is read; the records are
        // shared with the game, so they live on after it.
        VelmorServerTest::BotTable table;
        BotPlayers game(table, Board::BuiltIn(), 99, [&](IGameRoom& at) -> std::unique_ptr<IGame> {
            return std::make_unique<RulesGame>(at, rules, 99, records);
        });
        // Each tick is handed a time one hour ahead of the clock, so the game is not played out in
        // real time. The count of a million ticks bounds the loop should the table never report an
        // end.
        for (int i = 0; i < 1000000 && !table.ended; ++i) game.OnTick(Clock::now() + std::chrono::hours(1));
    }
    const auto log = records->Logs(true).at(0);
    const auto steps = log.inputs.size();

    // 1. The rules alone.
    std::vector<GameInput> inputs;
    // A stored line is a JSON object with the input under "in". Reading them all here keeps
    // parsing out of the timed loop.
    for (const auto& i : log.inputs)
        inputs.push_back(GameReplay::ReadInput(boost::json::parse(i.line).as_object().at("in").as_object()));
    std::string error;
    // Only the start state is taken from the rebuilt game; each round copies it before its clock
    // starts, so all rounds step through the same positions.
    const auto rebuilt = GameRestore::Rebuild(log, Board::BuiltIn(), options, error);
    constexpr int ROUNDS = 20;
    Clock::duration stepping{};
    std::vector<std::vector<boost::json::object>> bodies;
    for (int round = 0; round < ROUNDS; ++round) {
        GameState state = rebuilt->start;
        const auto began = Clock::now();
        for (const auto& input : inputs) {
            const auto result = rules.Step(state, input);
            // One round is enough to collect the message bodies, one list per input in input
            // order, because the digests below are matched to inputs by index.
            if (round == 0) {
                auto& b = bodies.emplace_back();
                for (const auto& m : result.messages) b.push_back(GameWire::Body(m));
            }
        }
        stepping += Clock::now() - began;
    }
    // 2. What the log adds: the input's line and digest, then the write.
    const auto lineBegan = Clock::now();
    // Adding up the sizes gives the loop a result that is used, so its work is not dropped as dead
    // code.
    std::size_t sink = 0;
    for (std::size_t i = 0; i < steps; ++i)
        sink += boost::json::serialize(GameReplay::Input(inputs[i])).size() + GameRecorder::Digest(bodies[i]).size();
    const auto lining = Clock::now() - lineBegan;
    // The timed writes go to a second log row with the same header and seats. Its steps can then
    // start at 0 without meeting those already stored for the played game, which part 3 still
    // needs whole.
    const auto copy = db.Exec("INSERT INTO game_logs (room, header, seats, started) "
                              "SELECT room, header, seats, started FROM game_logs WHERE id = ?1 RETURNING id",
                              {log.id})
                          .Int(0, 0);
    const auto writeBegan = Clock::now();
    for (std::size_t i = 0; i < steps; ++i)
        records->Append(copy, static_cast<std::int64_t>(i), log.inputs[i].line, log.inputs[i].digest);
    const auto writing = Clock::now() - writeBegan;
    // The rules time covers all rounds, so it is divided by ROUNDS and then by the inputs: 100000
    // us over 20 rounds of 500 inputs prints as 10.0 us. Lines and writes ran once and are divided
    // by the inputs only.
    std::printf("%s: a game of %zu inputs; one rules step %.1f us; the log per input %.1f us (line and digest %.1f us, "
                "the write %.1f us)\n",
                name, steps, Micros(stepping) / ROUNDS / static_cast<double>(steps),
                (Micros(lining) + Micros(writing)) / static_cast<double>(steps), Micros(lining) / static_cast<double>(steps),
                Micros(writing) / static_cast<double>(steps));
    // The timing copy is removed, inputs first, so that it is not among the games restored in part
    // 3.
    db.Exec("DELETE FROM game_inputs WHERE game = ?1", {copy});
    db.Exec("DELETE FROM game_logs WHERE id = ?1", {copy});

    // 3. Many running games: the first half of that game, each in a room of its own with people
    // in its seats (so that nothing plays on while they are restored).
    const auto half = static_cast<std::int64_t>(steps / 2);
    // One transaction around all the copies spares the setup a commit per statement.
    db.Transaction([&] {
        for (int g = 0; g < games; ++g) {
            const auto id = db.Exec("INSERT INTO game_logs (room, header, seats, started) "
                                    "SELECT room, header, seats, started FROM game_logs WHERE id = ?1 RETURNING id",
                                    {log.id})
                                .Int(0, 0);
            // The seats are edited as JSON text: for g = 3, "id":"7" becomes "id":"103", which
            // gives each game a different person, and every bot flag turns false.
            db.Exec("UPDATE game_logs SET seats = replace(replace(seats, '\"id\":\"7\"', ?1), '\"bot\":true', '\"bot\":false') "
                    "WHERE id = ?2",
                    {"\"id\":\"" + std::to_string(100 + g) + "\"", id});
            // Steps count from 0, so "below half" copies exactly half of them: 501 inputs give
            // half = 250 and steps 0 to 249.
            db.Exec("INSERT INTO game_inputs (game, step, line, digest) SELECT ?1, step, line, digest FROM game_inputs "
                    "WHERE game = ?2 AND step < ?3",
                    {id, log.id, half});
        }
    });
    ConnectionMap connections;
    LogLimiter refusalLog(10, 1);
    Lobby lobby(connections, refusalLog);
    // The lobby is built before the clock starts, so only the restoring is timed.
    const auto began = Clock::now();
    const auto restored = GameRestore::RestoreAll(lobby, options, records);
    const auto took = Clock::now() - began;
    std::printf("%s: restored %zu running games of %lld inputs each in %.0f ms\n", name, restored,
                static_cast<long long>(half), Micros(took) / 1000.0);
    (void)sink;
}

}  // namespace

// Options are read as name and value pairs. An unknown name is skipped together with its value,
// and a last name without a value is ignored.
int main(int argc, char** argv) {
    int games = 1000;
    int turns = 400;
    std::filesystem::path keep;   // the SQLite data folder is left there, for a server to start on
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--games") == 0) games = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--turns") == 0) turns = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keep") == 0) keep = argv[i + 1];
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    {
        const auto dir = keep.empty() ? VelmorServerTest::MakeTempDir("velmor-store-bench") : keep;
        std::filesystem::create_directories(dir);
        {
            // The scope closes the database before its folder is removed below.
            SqliteDatabase db(dir / "games.db");
            Measure("sqlite", db, dir, games, turns);
        }
        if (keep.empty()) std::filesystem::remove_all(dir);
    }
    // PostgreSQL is measured only where a test server can be had; otherwise the reason is printed
    // and the run still succeeds. The records take a folder here too, although the rows go to the
    // database.
    if (auto* postgres = VelmorServerTest::TestPostgres::Get()) {
        const auto dir = VelmorServerTest::MakeTempDir("velmor-store-bench");
        PgDatabase db(postgres->NewDatabase());
        Measure("postgresql", db, dir, games, turns);
        std::filesystem::remove_all(dir);
    } else {
        std::printf("postgresql: not measured: %s\n", VelmorServerTest::TestPostgres::Missing().c_str());
    }
    return 0;
}
