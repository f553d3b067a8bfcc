// Games that outlive their server: velmor-server as a process, four clients playing a game, the
// server killed with SIGKILL at a named point of it and started again on the same data (SQLite
// files, or PostgreSQL). The game is rebuilt from its log and reaches its result (the players
// cannot come back yet, so its seats play on by the waits' timeouts), its record plays it again,
// its steps follow each other without a gap, and every game message a client saw before the kill
// is in the record: nothing was sent that the log did not hold. The same for a database that goes
// away or turns read-only during a game, and one that refuses the connection at start.
#include "server/ServerProcess.h"
#include "server/TestPostgres.h"
#include "server/TestServer.h"

#include "server/account/SqliteDatabase.h"
#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"
#include "server/sim/GameBot.h"
#include "server/storage/PgDatabase.h"

#include "core/Action.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <set>
#include <thread>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using namespace VelmorServer;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t BUYIN = 100000;

enum class Backend { Sqlite, Postgres };

bool IsAction(const json::object& m, Velmor::Action action) {
    return m.at("cmd") == "bct_action" && m.contains("action") && m.at("action").as_int64() == Velmor::ToInt(action);
}

struct Player {
    std::unique_ptr<WsTestClient> client;
    std::string id;
    std::unique_ptr<GameBot> bot;
    std::vector<std::string> seen;   // the game's messages to this client, as they came
    int turns = 0;
    bool result = false;
    bool left = false;
};

// A server of the test on `backend`, with the options of these games: short waits and a few
// turns, so that a game whose players are gone still ends soon.
class CrashGame {
public:
    CrashGame(Backend backend, const std::string& url) : m_Url(url) {
        m_Dir = MakeTempDir("velmor-crash");
        // A restored game keeps the knobs its log began with: the short decisions of its silent
        // seats (every seat is away after the restart) are what end it soon.
        m_Args = {"--port", "0", "--data", Data().string(), "--auction-seconds", "1", "--max-turns", "60",
                  "--game-seed", "4711", "--silent-decision-timeout", "25"};
        if (backend == Backend::Postgres) {
            m_Args.push_back("--database");
            m_Args.push_back(url);
        }
    }
    ~CrashGame() {
        server.reset();
        if (std::getenv("VELMOR_KEEP_CRASH") == nullptr) std::filesystem::remove_all(m_Dir);
    }

    std::filesystem::path Data() const { return m_Dir / "data"; }
    // The server's log lines (of every start).
    std::string Errors() const {
        std::ifstream in(Data() / "server.log");
        std::ostringstream text;
    text << in.rdbuf();
    return text.str();
    }
    // With players, waits long enough that every answer comes in time (so the seeded game goes
    // the same way each run); after a restart, short waits for any game begun there.
    void Start(bool players = true) {
        auto args = m_Args;
        for (const char* option : {"--end-code-timeout", "--decision-timeout"}) {
            args.push_back(option);
            args.push_back(players ? "5000" : option == std::string("--end-code-timeout") ? "15" : "25");
        }
        server = std::make_unique<ServerProcess>(VELMOR_SERVER_BINARY, args, m_Dir / "stderr.txt");
    }

    // Four players sign in, meet in a room and start; their bots answer from then on.
    void SeatFour() {
        for (int i = 0; i < 4; ++i) {
            auto [client, user] = SignIn(std::make_unique<WsTestClient>(server->Port(), Data() / "tls" / "cert.pem"),
                                         "3000000000" + std::to_string(i), "Crash" + std::to_string(i));
            Player& p = players.emplace_back();
            p.client = std::move(client);
            p.id = std::string(user.at("id").as_string());
            p.bot = std::make_unique<GameBot>(p.id, Board::BuiltIn(), BUYIN, 31 + static_cast<std::uint64_t>(i));
            p.client->Send(Msg("enterlobby", {{"id", "x"}}));
            p.client->Expect("enterlobby");
        }
        players[0].client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Crash"}, {"buyin", std::to_string(BUYIN)},
                                                 {"maximumUser", "4"}, {"map", "Basic"}}));
        const std::string room(players[0].client->SkipTo("makeroom").at("roominfo").at("id").as_string());
        for (std::size_t i = 1; i < players.size(); ++i) {
            players[i].client->Send(Msg("joinroom", {{"id", room}}));
            players[i].client->SkipTo("joinroom");
        }
        for (auto& p : players) p.client->Send(Msg("ready_game", {{"state", "set"}}));
        players[0].client->SkipTo("ready_all");
        players[0].client->Send(Msg("start_game"));
        for (auto& p : players) Hear(p, p.client->SkipTo("enter_game"));
    }

    // Plays until `stop` holds for a message of the first player (true), or the game ends or
    // `limit` passes (false).
    bool PlayUntil(const std::function<bool(const json::object&)>& stop, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline)
            for (auto& p : players)
                while (auto m = p.client->Next(std::chrono::milliseconds(1))) {
                    Hear(p, *m);
                    if (&p == &players[0] && stop(*m)) return true;
                    if (players[0].result) return false;   // the game is over without it
                }
        return false;
    }

    void Hear(Player& p, const json::object& m) {
        if (p.left) return;
        const std::string cmd(m.at("cmd").as_string());
        if (cmd != "enter_game") p.seen.push_back(json::serialize(m));
        if (cmd == "bct_turn") ++p.turns;
        if (IsAction(m, Velmor::Action::Result)) p.result = true;
        for (auto& answer : p.bot->OnMessage(m)) p.client->Send(answer);
        // The last seat leaves in its second turn: a departure, and the bankruptcy it makes.
        if (leaveInTurn > 0 && &p == &players.back() && p.turns >= leaveInTurn) {
            p.client->Send(Msg("exitroom"));
            p.left = true;
        }
    }

    // The store's games, read through a connection of the test's own.
    std::unique_ptr<SqlDatabase> OpenStore() const {
        if (m_Url.empty()) return std::make_unique<SqliteDatabase>(Data() / "games.db");
        return std::make_unique<PgDatabase>(m_Url);
    }

    // Waits until the store holds one finished game and no running one; then checks its log
    // and its record against what the first player saw. Returns how many of those messages
    // it found in the record.
    std::size_t ExpectFinishedAndRecorded(std::chrono::seconds limit) {
        auto db = OpenStore();
        GameRecords records(*db, Data());
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline && (records.All().empty() || !records.Logs(false).empty()))
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(records.All().size(), 1u) << "the game reached no result\n" << Errors();
        EXPECT_TRUE(records.Logs(false).empty());
        const auto logs = records.Logs(true);
        if (logs.size() != 1u) {
            ADD_FAILURE() << logs.size() << " finished games";
            return 0;
        }
        const auto& inputs = logs.front().inputs;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (inputs[i].step != static_cast<std::int64_t>(i)) {
                ADD_FAILURE() << "step " << i << " is missing";
                return 0;
            }

        // The replay file is written from the stored log once the game's end is committed.
        const auto file = records.Folder() / logs.front().replay;
        while (Clock::now() < deadline && !std::filesystem::exists(file))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream replay(file);
        const GameRules rules(Board::BuiltIn(), GameOptions{});
        std::string error;
        EXPECT_TRUE(GameReplay::Verify(replay, rules, error)) << error;

        // Every game message the first player saw is in the record, in order.
        std::vector<std::string> recorded;
        std::set<std::string> commands;
        std::ifstream lines(file);
        for (std::string line; std::getline(lines, line);) {
            const auto o = json::parse(line).as_object();
            const auto* out = o.if_contains("out");
            if (out == nullptr) continue;
            const auto& to = out->at("to").as_string();
            if (!to.empty() && to != players[0].id) continue;
            recorded.push_back(json::serialize(out->at("body")));
            commands.insert(std::string(out->at("body").at("cmd").as_string()));
        }
        std::size_t at = 0;
        std::size_t matched = 0;
        for (const auto& m : players[0].seen) {
            const auto seen = json::parse(m).as_object();
            if (!commands.contains(std::string(seen.at("cmd").as_string()))) continue;
            // A refused request's answer is no step of the game: the log has nothing of it.
            if (IsAction(seen, Velmor::Action::Print) && seen.at("arg").as_object().contains("cmd")) continue;
            while (at < recorded.size() && recorded[at] != m) ++at;
            if (at == recorded.size()) {
                ADD_FAILURE() << "a message the client saw is not in the record: " << m;
                return matched;
            }
            ++at;
            ++matched;
        }
        return matched;
    }

    std::unique_ptr<ServerProcess> server;
    std::vector<Player> players;
    int leaveInTurn = 0;

private:
    std::string m_Url;
    std::filesystem::path m_Dir;
    std::vector<std::string> m_Args;
};

struct CrashPoint {
    const char* name;
    std::function<bool(const json::object&)> at;
    int leaveInTurn = 0;   // the last seat leaves in this turn of its own (0: nobody leaves)
};

std::function<bool(const json::object&)> Action(Velmor::Action action) {
    return [action](const json::object& m) { return IsAction(m, action); };
}

std::function<bool(const json::object&)> Command(const char* cmd) {
    return [cmd](const json::object& m) { return m.at("cmd") == cmd; };
}

const CrashPoint POINTS[] = {
    {"Loading", Command("enter_game")},
    {"OrderingRoll", Command("bct_ordering_start")},
    {"Walk", Action(Velmor::Action::Move)},
    {"BuyQuestion", Action(Velmor::Action::Buy)},
    {"JailQuestion", Command("bct_jail")},
    {"OlympicQuestion", Command("bct_olympic")},
    {"UpgradeQuestion", Action(Velmor::Action::Upgrade)},
    {"Card", Action(Velmor::Action::Card)},
    {"TollNotPaid", Action(Velmor::Action::LackOfMarble)},
    {"Auction", Command("bct_auction_begin")},
    {"Bankruptcy", Action(Velmor::Action::Bankrupt), 2},
    {"Result", Action(Velmor::Action::Result)},
};

class ServerCrash : public ::testing::TestWithParam<std::tuple<Backend, std::size_t>> {
protected:
    void SetUp() override {
        if (std::get<0>(GetParam()) == Backend::Postgres) {
            TestPostgres* postgres = TestPostgres::Get();
            if (postgres == nullptr) GTEST_SKIP() << TestPostgres::Missing();
            url = postgres->NewDatabase();
        }
    }
    std::string url;
};

TEST_P(ServerCrash, TheGameGoesOnFromItsLogToItsResult) {
    const CrashPoint& point = POINTS[std::get<1>(GetParam())];
    CrashGame game(std::get<0>(GetParam()), url);
    game.leaveInTurn = point.leaveInTurn;
    game.Start();
    game.SeatFour();
    // "enter_game" has come already: the game is loading.
    const bool reached = point.name == std::string("Loading") || game.PlayUntil(point.at, std::chrono::seconds(60));
    ASSERT_TRUE(reached) << point.name << " never came in the game";
    game.server->Kill();
    game.Start(false);
    const auto matched = game.ExpectFinishedAndRecorded(std::chrono::seconds(180));
    // What the kill cut into was sent, so it is in the record (loading sends nothing yet).
    if (point.name != std::string("Loading")) {
        EXPECT_GT(matched, 0u);
    }
    EXPECT_NE(game.Errors().find(point.name == std::string("Result") ? "listening" : "restored 1 running games"),
              std::string::npos)
        << game.Errors();
}

std::string CrashName(const ::testing::TestParamInfo<std::tuple<Backend, std::size_t>>& info) {
    return std::string(std::get<0>(info.param) == Backend::Sqlite ? "Sqlite" : "Postgres") + "_" +
           POINTS[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Points, ServerCrash,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Postgres),
                                            ::testing::Range(std::size_t{0}, std::size(POINTS))),
                         CrashName);

// A database that goes away mid-game, or turns read-only: the game waits for it (nothing is sent
// that was not written) and goes on when it is back.
struct Trouble {
    const char* name;
    std::function<void(TestPostgres&, const std::string& url)> begin;
    std::function<void(TestPostgres&, const std::string& url)> end;
    std::chrono::seconds length;
};

TEST(ServerDatabase, AGameWaitsForItsDatabaseAndGoesOnWhenItIsBack) {
    TestPostgres* postgres = TestPostgres::Get();
    if (postgres == nullptr) GTEST_SKIP() << TestPostgres::Missing();
    const Trouble troubles[] = {
        {"stopped for 10 s", [](TestPostgres& pg, const std::string&) { pg.Stop(); },
         [](TestPostgres& pg, const std::string&) { pg.Start(); }, std::chrono::seconds(10)},
        {"read-only for 3 s",
         [](TestPostgres&, const std::string& url) {
             PgDatabase admin(url);
             admin.ExecFixed("ALTER SYSTEM SET default_transaction_read_only = on");
             admin.ExecFixed("SELECT pg_reload_conf()");
         },
         [](TestPostgres&, const std::string& url) {
             PgDatabase admin(url);
             admin.ExecFixed("SET default_transaction_read_only = off");
             admin.ExecFixed("ALTER SYSTEM RESET default_transaction_read_only");
             admin.ExecFixed("SELECT pg_reload_conf()");
         },
         std::chrono::seconds(3)},
    };
    for (const auto& trouble : troubles) {
        SCOPED_TRACE(trouble.name);
        const std::string url = postgres->NewDatabase();
        CrashGame game(Backend::Postgres, url);
        game.Start();
        game.SeatFour();
        ASSERT_TRUE(game.PlayUntil([](const json::object& m) { return m.at("cmd") == "bct_turn"; }, std::chrono::seconds(60)));
        trouble.begin(*postgres, url);
        game.PlayUntil([](const json::object&) { return false; }, trouble.length);
        trouble.end(*postgres, url);
        ASSERT_TRUE(game.PlayUntil([&](const json::object&) { return game.players[0].result; }, std::chrono::seconds(120)))
            << "no result after the database came back\n" << game.Errors();
        EXPECT_GT(game.ExpectFinishedAndRecorded(std::chrono::seconds(10)), 0u);
        const auto errors = game.Errors();
        EXPECT_NE(errors.find("the game store cannot write step"), std::string::npos) << errors;
        EXPECT_NE(errors.find("the game store writes again"), std::string::npos) << errors;
    }
}

TEST(ServerDatabase, ADatabaseThatRefusesTheConnectionStopsTheStartWithAMessage) {
    const auto dir = MakeTempDir("velmor-refused");
    std::string errors;
    const int code = ServerProcess::Run(
        VELMOR_SERVER_BINARY,
        {"--port", "0", "--data", (dir / "data").string(), "--database", "postgresql:///none?host=" + (dir / "nothing").string()},
        errors);
    EXPECT_EQ(code, 1) << errors;
    EXPECT_NE(errors.find("cannot connect to the PostgreSQL database given by --database"), std::string::npos) << errors;
    std::filesystem::remove_all(dir);
}

// A data folder whose database the server's user may only read: the start stops and says so,
// rather than a server that fails every sign-up. Run as an unprivileged user (root writes any file).
TEST(ServerDatabase, AReadOnlyDatabaseFileStopsTheStartWithAMessage) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the server as another user";
    const auto dir = MakeTempDir("velmor-readonly");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    constexpr uid_t NOBODY = 65534;
    VelmorServer::SqliteDatabase(data / "accounts.db").Exec("CREATE TABLE t (a INTEGER)");
    std::filesystem::remove(data / "accounts.db-wal");
    std::filesystem::remove(data / "accounts.db-shm");
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chown(data.c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(::chown((data / "accounts.db").c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(::chmod((data / "accounts.db").c_str(), 0400), 0);
    std::string errors;
    const int code = ServerProcess::Run("/usr/bin/setpriv",
                                        {"--reuid=65534", "--regid=65534", "--clear-groups", VELMOR_SERVER_BINARY, "--port",
                                         "0", "--data", data.string()},
                                        errors);
    EXPECT_EQ(code, 1) << errors;
    EXPECT_NE(errors.find("accounts.db is read-only for this user"), std::string::npos) << errors;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
