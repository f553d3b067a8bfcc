// Whole games on the real server: TLS clients on loopback sign in, meet in a room, start, and
// play to the result with bots answering every question; a client that falls silent mid-game
// does not stop the others. The finished game is stored and its replay file plays it again.
#include "server/TestServer.h"

#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"
#include "server/sim/GameBot.h"

#include "core/Action.h"
#include "core/EnumName.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using VelmorServer::Board;
using VelmorServer::GameBot;

constexpr std::int64_t BUYIN = 100000;
// Short auctions, so that one that the bots let run costs little time. The replay check uses it too:
// the auction's length shows in its clock messages.
constexpr int AUCTION_SECONDS = 2;

struct Seat {
    std::unique_ptr<WsTestClient> client;
    std::string id;
    std::unique_ptr<GameBot> bot;
    bool silent = false;     // stops answering once `silentAfter` messages of the game have come
    int silentAfter = -1;
    int seen = 0;
    bool result = false;
    std::string winner;
};

bool IsResult(const json::object& m) {
    return m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(Velmor::Action::Result);
}

class ServerGames : public ::testing::Test {
protected:
    // With a silent seat the waits are short, so that its silence costs little time; otherwise
    // they are long enough that no answer of a busy test machine comes too late.
    void Play(int players, int silentSeat, std::chrono::seconds limit) {
        const bool fast = silentSeat >= 0;
        serverPtr = std::make_unique<TestServer>([fast](VelmorServer::ServerConfig& c) {
            c.endCodeTimeoutMs = fast ? 40 : 5000;
            c.decisionTimeoutMs = fast ? 80 : 10000;
            c.auctionSeconds = AUCTION_SECONDS;
        });
        auto& server = *serverPtr;
        server.Start();
        for (int i = 0; i < players; ++i) {
            auto [client, user] = SignIn(server, "2000000000" + std::to_string(i), "Gamer" + std::to_string(i));
            Seat seat;
            seat.client = std::move(client);
            seat.id = std::string(user.at("id").as_string());
            seats.push_back(std::move(seat));
            seats.back().bot = std::make_unique<GameBot>(seats.back().id, Board::BuiltIn(), BUYIN, 77 + static_cast<std::uint64_t>(i));
            if (i == silentSeat) seats.back().silentAfter = 40;
        }
        for (auto& s : seats) {
            s.client->Send(Msg("enterlobby", {{"id", "x"}}));
            s.client->Expect("enterlobby");
        }
        seats[0].client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Game"}, {"buyin", std::to_string(BUYIN)},
                                               {"maximumUser", std::to_string(players)}, {"map", "Basic"}}));
        const auto made = seats[0].client->SkipTo("makeroom");
        const std::string roomId(made.at("roominfo").at("id").as_string());
        for (std::size_t i = 1; i < seats.size(); ++i) {
            seats[i].client->Send(Msg("joinroom", {{"id", roomId}}));
            seats[i].client->SkipTo("joinroom");
        }
        for (auto& s : seats) s.client->Send(Msg("ready_game", {{"state", "set"}}));
        seats[0].client->SkipTo("ready_all");
        seats[0].client->Send(Msg("start_game"));
        for (auto& s : seats) Answer(s, s.client->SkipTo("enter_game"));

        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            bool all = true;
            for (auto& s : seats) {
                while (auto m = s.client->Next(std::chrono::milliseconds(1))) Answer(s, *m);
                all = all && s.result;
            }
            if (all) break;
        }
        server.Stop();
    }
    TestServer& Server() { return *serverPtr; }

    void Answer(Seat& s, const json::object& m) {
        ++s.seen;
        if (m.at("cmd") == "bct_action" && IsResult(m)) {
            s.result = true;
            s.winner = std::string(m.at("arg").at("win").as_string());
        }
        if (m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(Velmor::Action::Print) &&
            m.at("arg").as_object().contains("cmd"))
            refusals.push_back(json::serialize(m));
        if (s.silentAfter >= 0 && s.seen > s.silentAfter) s.silent = true;
        auto answers = s.bot->OnMessage(m);
        if (s.silent) return;
        for (auto& a : answers) s.client->Send(a);
    }

    std::unique_ptr<TestServer> serverPtr;
    std::vector<Seat> seats;
    std::vector<std::string> refusals;
};

TEST_F(ServerGames, FourClientsPlayToTheResultAndTheGameIsRecorded) {
    Play(4, -1, std::chrono::seconds(120));
    for (const auto& s : seats) EXPECT_TRUE(s.result) << s.id << " saw no result";
    ASSERT_TRUE(seats[0].result);
    for (const auto& s : seats) EXPECT_EQ(s.winner, seats[0].winner);
    EXPECT_TRUE(refusals.empty()) << refusals.front();

    VelmorServer::GameRecords records(Server().DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u);
    const auto& game = games.front();
    EXPECT_EQ(game.buyIn, BUYIN);
    EXPECT_GT(game.turns, 0);
    EXPECT_EQ(game.winner, seats[0].winner);
    ASSERT_EQ(game.players.size(), 4u);
    int winners = 0;
    for (const auto& p : game.players) winners += p.rank == 0 ? 1 : 0;
    EXPECT_EQ(winners, 1);

    // The replay file plays the same game again from its seed and inputs.
    std::ifstream replay(records.Folder() / game.replay);
    ASSERT_TRUE(replay.good());
    if (std::getenv("VELMOR_KEEP_REPLAY")) std::filesystem::copy_file(records.Folder() / game.replay, "/tmp/velmor-replay.jsonl", std::filesystem::copy_options::overwrite_existing);
    VelmorServer::GameOptions options;
    options.auctionSeconds = AUCTION_SECONDS;
    const VelmorServer::GameRules rules(Board::BuiltIn(), options);
    std::string error;
    EXPECT_TRUE(VelmorServer::GameReplay::Verify(replay, rules, error)) << error;
}

TEST_F(ServerGames, ASilentClientDoesNotStopTheOthers) {
    Play(3, 2, std::chrono::seconds(150));
    EXPECT_TRUE(seats[2].silent) << "the third client went silent";
    EXPECT_TRUE(seats[0].result);
    EXPECT_TRUE(seats[1].result);
    EXPECT_TRUE(seats[2].result) << "the silent one is still told";
}

}  // namespace
}  // namespace VelmorServerTest
