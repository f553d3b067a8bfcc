// The stores on both backends, one fixture: the data folder's SQLite files and a PostgreSQL
// database of the test program's own server. Accounts and purchases, schema versions, the lock
// that keeps a second server out, and the log of every game: each step once, a game rebuilt from
// its log going on to its result, and logs that do not replay refused and left as they are.
#include "server/BotTable.h"
#include "server/TestPostgres.h"
#include "server/TestServer.h"

#include "server/account/AccountStore.h"
#include "server/account/SqliteDatabase.h"
#include "server/core/DataFolderLock.h"
#include "server/game/GameReplay.h"
#include "server/game/link/BotPlayers.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/GameRestore.h"
#include "server/game/link/RulesGame.h"
#include "server/core/LogLimiter.h"
#include "server/lobby/Lobby.h"
#include "server/storage/PgDatabase.h"
#include "server/store/StoreCatalog.h"
#include "server/store/StoreService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

namespace VelmorServerTest {
namespace {

using namespace VelmorServer;

enum class Backend { Sqlite, Postgres };

std::string Name(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class Stores : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        dir = MakeTempDir("velmor-stores");
        if (GetParam() == Backend::Postgres) {
            TestPostgres* server = TestPostgres::Get();
            if (server == nullptr) GTEST_SKIP() << TestPostgres::Missing();
            url = server->NewDatabase();
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A connection to the test's database; with SQLite, `file` in the test's folder.
    std::unique_ptr<SqlDatabase> Open(const std::string& file = "store.db") const {
        if (GetParam() == Backend::Sqlite) return std::make_unique<SqliteDatabase>(dir / file);
        return std::make_unique<PgDatabase>(url);
    }

    std::filesystem::path dir;
    std::string url;
};

INSTANTIATE_TEST_SUITE_P(Backends, Stores, ::testing::Values(Backend::Sqlite, Backend::Postgres), Name);

TEST_P(Stores, AccountsAndPurchasesKeepTheirRules) {
    auto db = Open();
    const auto key = ServerKey::LoadOrCreate(dir / "server.key");
    {
        AccountStore accounts(*db, key);
        using R = AccountStore::CreateResult;
        EXPECT_EQ(accounts.Create("code-1", "Alice", "android", "Dodo001", {5, 100, 50000}), R::Created);
        EXPECT_EQ(accounts.Create("code-1", "Bob", "android", "Dodo001", {}), R::CredentialTaken);
        EXPECT_EQ(accounts.Create("code-2", "ALICE", "android", "Dodo001", {}), R::NicknameTaken) << "letter case ignored";
        EXPECT_TRUE(accounts.NicknameTaken("alice"));
        EXPECT_FALSE(accounts.FindByCredential("code-2"));

        auto alice = accounts.FindByCredential("code-1");
        ASSERT_TRUE(alice);
        EXPECT_EQ(alice->nickname, "Alice");
        ASSERT_EQ(alice->Characters().size(), 1u);

        // Purchases: a free gem pack, then coins paid with gems; one past the balance changes nothing.
        const StoreCatalog catalog = StoreCatalog::BuiltIn();
        StoreService store(catalog, accounts, true);
        EXPECT_TRUE(store.BuyGem(*alice, "j1.m").ok);
        EXPECT_EQ(alice->gem, 15);
        EXPECT_TRUE(store.BuyCoin(*alice, "cs1").ok);
        EXPECT_EQ(alice->gem, 5);
        EXPECT_EQ(alice->coin, 1100);
        const auto refused = store.BuyCoin(*alice, "cs1");
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(alice->gem, 5);

        OwnedCharacter owned;
        owned.uuid = owned.id = "Cat002";
        AccountChange add;
        add.added = &owned;
        EXPECT_TRUE(accounts.Apply(*alice, add));
        EXPECT_FALSE(accounts.Apply(*alice, add)) << "a character is owned once";
        const std::string unowned = "Fox009";
        AccountChange main;
        main.mainCharacter = &unowned;
        EXPECT_FALSE(accounts.Apply(*alice, main));
        main.mainCharacter = &owned.id;
        EXPECT_TRUE(accounts.Apply(*alice, main));
    }
    // Everything is in the database, read again through a new connection.
    auto again = Open();
    AccountStore accounts(*again, key);
    EXPECT_EQ(accounts.Count(), 1);
    const auto alice = accounts.FindByCredential("code-1");
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->main_character, "Cat002");
    EXPECT_EQ(alice->coin, 1100);
    EXPECT_EQ(alice->Characters().size(), 2u);
}

TEST_P(Stores, SchemasAreVersionedAndANewerOneIsRefused) {
    auto db = Open();
    { GameRecords records(*db, dir); }
    EXPECT_EQ(db->TrackVersion("games"), 2);
    { GameRecords again(*db, dir); }   // nothing runs twice
    EXPECT_EQ(db->TrackVersion("games"), 2);
    if (GetParam() == Backend::Sqlite) db->Exec("INSERT INTO schema_version (version) VALUES (9)");
    else db->Exec("UPDATE schema_versions SET version = 9 WHERE track = ?1", {std::string("games")});
    try {
        GameRecords newer(*db, dir);
        ADD_FAILURE() << "a newer schema was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("version 9 of the games tables, newer than this velmor-server knows (2)"),
                  std::string::npos)
            << e.what();
    }
}

TEST_P(Stores, ASecondServerIsRefusedEvenWithoutTheLockFile) {
    if (GetParam() == Backend::Sqlite) {
        DataFolderLock first(dir);
        std::filesystem::remove(dir / DataFolderLock::FILE_NAME);
        EXPECT_THROW(DataFolderLock second(dir), std::runtime_error);
        return;
    }
    auto first = std::make_unique<PgDatabase>(url);
    PgDatabase second(url);
    EXPECT_TRUE(first->TryLockServer());
    EXPECT_FALSE(second.TryLockServer());
    first.reset();   // the lock goes with the session
    for (int i = 0; i < 50 && !second.TryLockServer(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(second.TryLockServer());
}

constexpr auto LATER = std::chrono::hours(1);   // every wait has run out by then

GameOptions Short() {
    GameOptions options;
    options.maxTurns = 24;
    options.auctionSeconds = 1;
    return options;
}

class GameLogs : public Stores {
protected:
    void SetUp() override {
        Stores::SetUp();
        if (IsSkipped()) return;
        db = Open();
        records = std::make_shared<GameRecords>(*db, dir);
        // One whole game of bots, every input logged.
        const GameRules rules(Board::BuiltIn(), Short());
        BotTable table;
        BotPlayers game(table, Board::BuiltIn(), 4242, [&](IGameRoom& at) -> std::unique_ptr<IGame> {
            return std::make_unique<RulesGame>(at, rules, 4242, records);
        });
        for (int i = 0; i < 100000 && !table.ended; ++i) game.OnTick(std::chrono::steady_clock::now() + LATER);
        ASSERT_TRUE(table.ended);
        steps = Steps(1);
        ASSERT_GT(steps, 20);
    }

    std::int64_t Steps(std::int64_t game) const {
        return db->Exec("SELECT COUNT(*) FROM game_inputs WHERE game = ?1", {game}).Int(0, 0);
    }
    // The log as the store holds it had the server stopped after `kept` steps of game 1: a running
    // game of its own.
    void CopyRunning(std::int64_t kept) const {
        const auto copy = db->Exec("INSERT INTO game_logs (room, header, seats, started) "
                                   "SELECT room, header, seats, started FROM game_logs WHERE id = 1 RETURNING id");
        db->Exec("INSERT INTO game_inputs (game, step, line, digest) SELECT ?1, step, line, digest FROM game_inputs "
                 "WHERE game = 1 AND step < ?2",
                 {copy.Int(0, 0), kept});
    }
    std::string Dump() const {
        std::string text;
        for (const auto& row : db->Exec("SELECT game, step, line, digest FROM game_inputs ORDER BY game, step").rows)
            for (const auto& value : row) text += value.value_or("NULL") + "|";
        for (const auto& row : db->Exec("SELECT id, finished, outcome, replay FROM game_logs ORDER BY id").rows)
            for (const auto& value : row) text += value.value_or("NULL") + "|";
        return text;
    }
    static bool Verifies(const std::filesystem::path& file, std::string& error) {
        std::ifstream in(file);
        const GameRules rules(Board::BuiltIn(), GameOptions{});
        return in.good() && GameReplay::Verify(in, rules, error);
    }

    std::unique_ptr<SqlDatabase> db;
    std::shared_ptr<GameRecords> records;
    std::int64_t steps = 0;
};

INSTANTIATE_TEST_SUITE_P(Backends, GameLogs, ::testing::Values(Backend::Sqlite, Backend::Postgres), Name);

TEST_P(GameLogs, AFinishedGameIsItsLogAndEachStepIsWrittenOnce) {
    const auto finished = records->Logs(true);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(records->Logs(false).empty());
    const auto& log = finished.front();
    EXPECT_EQ(log.replay, GameRecords::FileName(log.id));
    for (std::size_t i = 0; i < log.inputs.size(); ++i) ASSERT_EQ(log.inputs[i].step, static_cast<std::int64_t>(i));
    const auto games = records->All();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games.front().replay, log.replay);
    std::string error;
    EXPECT_TRUE(Verifies(records->Folder() / log.replay, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(records->Folder() / (log.replay + ".partial")));
    // A step that is there already is refused, and nothing changes.
    const auto before = Dump();
    EXPECT_ANY_THROW(records->Append(1, 3, log.inputs[3].line, log.inputs[3].digest));
    EXPECT_EQ(Dump(), before);
}

TEST_P(GameLogs, AGameStoppedMidwayGoesOnFromItsLogToItsResult) {
    for (const std::int64_t kept : {std::int64_t{1}, steps / 2, steps - 1}) {
        SCOPED_TRACE("kept " + std::to_string(kept) + " of " + std::to_string(steps) + " steps");
        CopyRunning(kept);
        const auto id = records->Logs(false).at(0).id;
        ConnectionMap connections;
        LogLimiter refusalLog(10, 1);
        Lobby lobby(connections, refusalLog);
        ASSERT_EQ(GameRestore::RestoreAll(lobby, Short(), records), 1u);
        const Room* room = std::as_const(lobby).FindRoom("7");
        ASSERT_NE(room, nullptr);
        for (const auto* m : room->Members()) EXPECT_TRUE(m->bot || m->held);
        for (int i = 0; i < 100000 && lobby.NextWake(); ++i) lobby.TickGames(std::chrono::steady_clock::now() + LATER);
        EXPECT_TRUE(records->Logs(false).empty()) << "the restored game did not end";
        const auto logs = records->Logs(true);
        ASSERT_EQ(logs.back().id, id);
        // Its first steps are the logged ones, the rest follow on without a gap.
        const auto& inputs = logs.back().inputs;
        for (std::size_t i = 0; i < inputs.size(); ++i) ASSERT_EQ(inputs[i].step, static_cast<std::int64_t>(i));
        for (std::int64_t i = 0; i < kept; ++i)
            EXPECT_EQ(inputs[static_cast<std::size_t>(i)].line, logs.front().inputs[static_cast<std::size_t>(i)].line);
        std::string error;
        EXPECT_TRUE(Verifies(records->Folder() / logs.back().replay, error)) << error;
        // Next round: a fresh store state for the next copy.
        db->Exec("DELETE FROM game_inputs WHERE game <> 1");
        db->Exec("DELETE FROM game_players WHERE game <> 1");
        db->Exec("DELETE FROM games WHERE id <> 1");
        db->Exec("DELETE FROM game_logs WHERE id <> 1");
    }
}

// A store that cannot take a game's first line holds the game (no step is taken, nothing is sent)
// until it can; then the game starts with step 0.
// A game rebuilt from its log knows the messages that asked the decision it awaits, to put them
// again to a player who takes a held seat back.
TEST_P(GameLogs, ARebuiltGameKnowsTheQuestionItAwaits) {
    int decisions = 0;
    for (std::int64_t kept = 1; kept <= std::min<std::int64_t>(steps - 1, 40); ++kept) {
        SCOPED_TRACE("kept " + std::to_string(kept));
        CopyRunning(kept);
        const auto logs = records->Logs(false);
        ASSERT_FALSE(logs.empty());
        std::string error;
        const auto game = GameRestore::Rebuild(logs.back(), Board::BuiltIn(), Short(), error);
        ASSERT_TRUE(game) << error;
        const bool deciding = game->state.wait.kind == WaitKind::Decision;
        decisions += deciding ? 1 : 0;
        EXPECT_EQ(!game->question.empty(), deciding);
        // The question is the tail of a logged step's messages.
        if (deciding) {
            bool found = false;
            for (const auto& step : game->steps)
                found = found || (step.size() >= game->question.size() &&
                                  std::equal(game->question.begin(), game->question.end(), step.end() - static_cast<std::ptrdiff_t>(game->question.size())));
            EXPECT_TRUE(found);
        }
    }
    EXPECT_GT(decisions, 0) << "no cut of the game awaits a decision";
}

TEST_P(GameLogs, AGameWaitsToStartUntilItsLogCanBegin) {
    db->Exec("ALTER TABLE game_logs RENAME TO game_logs_away");
    const GameRules rules(Board::BuiltIn(), Short());
    BotTable room;
    RulesGame game(room, rules, 77, records);
    const auto request = Msg("req_loading_complete");
    for (int i = 0; i < 5; ++i) {
        game.OnRequest("bot0", "req_loading_complete", request);
        game.OnTick(std::chrono::steady_clock::now() + LATER);
    }
    EXPECT_EQ(game.State().wait.seq, GameState{}.wait.seq) << "the game took steps without its log";
    db->Exec("ALTER TABLE game_logs_away RENAME TO game_logs");
    game.OnTick(std::chrono::steady_clock::now());
    const auto running = records->Logs(false);
    ASSERT_EQ(running.size(), 1u) << "the game did not begin its log once it could";
    ASSERT_EQ(running.front().inputs.size(), 1u);
    EXPECT_EQ(running.front().inputs.front().step, 0);
    EXPECT_NE(game.State().wait.seq, GameState{}.wait.seq) << "the game did not start";
}

// What is wrong with a log, and the change to the store that makes it so.
struct BadLog {
    const char* what;
    const char* change;
    bool finished;
};

TEST_P(GameLogs, ALogThatDoesNotReplayIsRefusedAndLeftAsItIs) {
    // The changes are to the running copy (any game but 1), or to game 1 for a finished one.
    const BadLog cases[] = {
        {"a step missing", "DELETE FROM game_inputs WHERE game <> 1 AND step = 5", false},
        {"a digest that does not match", "UPDATE game_inputs SET digest = '0000000000000000' WHERE game <> 1 AND step = 7", false},
        {"an input the rules refuse",
         "UPDATE game_inputs SET line = '{\"in\":{\"kind\":\"timeout\",\"seq\":999999}}' WHERE game <> 1 AND step = 9", false},
        {"an unreadable line", "UPDATE game_inputs SET line = 'garbage' WHERE game <> 1 AND step = 4", false},
        {"a stored outcome the replay does not reach",
         "UPDATE game_logs SET outcome = '{\"end\":{\"turns\":1,\"result\":0,\"ranking\":[]}}' WHERE id = 1", true},
    };
    const auto file = records->Folder() / GameRecords::FileName(1);
    const std::string outcome = db->Exec("SELECT outcome FROM game_logs WHERE id = 1").Text(0, 0);
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        if (bad.finished) std::filesystem::remove(file);   // so that the start writes it from the log
        else CopyRunning(steps / 2);
        db->Exec(bad.change);
        const auto before = Dump();
        ConnectionMap connections;
        LogLimiter refusalLog(10, 1);
        Lobby lobby(connections, refusalLog);
        EXPECT_EQ(GameRestore::RestoreAll(lobby, Short(), records), 0u);
        EXPECT_EQ(lobby.RoomCount(), 0u);
        EXPECT_EQ(Dump(), before) << "the log was changed";
        if (bad.finished) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "a file was written from a log that does not replay";
        }
        db->Exec("DELETE FROM game_inputs WHERE game <> 1");
        db->Exec("DELETE FROM game_logs WHERE id <> 1");
        db->Exec("UPDATE game_logs SET outcome = ?1 WHERE id = 1", {outcome});
    }
    // A finished game's missing file is written from a sound log, and plays the game again.
    std::filesystem::remove(file);
    ConnectionMap connections;
    LogLimiter refusalLog(10, 1);
    Lobby lobby(connections, refusalLog);
    GameRestore::RestoreAll(lobby, Short(), records);
    std::string error;
    EXPECT_TRUE(Verifies(file, error)) << error;
}

}  // namespace
}  // namespace VelmorServerTest
