// Seats held for a dropped line, over real connections: a player whose socket closes mid-game
// keeps the seat while the others play on (the server's stand-in decides for it); signing in
// again offers the game back, and yes brings the game as it stands, which a fresh bot then plays
// on to the result; no, or a hold that runs out, puts the player out as leaving does.
#include "server/TestServer.h"

#include "server/dispatch/ServerCore.h"
#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/RulesGame.h"
#include "server/sim/GameBot.h"

#include "core/Action.h"
#include "core/EAction.h"
#include "core/EnumName.h"

#include <boost/asio/post.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <map>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;
using VelmorServer::Board;
using VelmorServer::GameBot;

constexpr std::int64_t BUYIN = 100000;

bool IsAction(const json::object& m, Velmor::Action action) {
    return m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(action);
}

struct Player {
    std::string code;
    std::string id;
    std::unique_ptr<WsTestClient> client;
    std::unique_ptr<GameBot> bot;
    bool paused = false;     // hears but does not answer
    bool result = false;
    int turns = 0;
    std::map<std::string, int> bankrupt;   // bankrupt players seen, by id
};

class SeatHold : public ::testing::Test {
protected:
    void Start(std::chrono::seconds hold) {
        server = std::make_unique<TestServer>([hold](VelmorServer::ServerConfig& c) {
            c.endCodeTimeoutMs = 5000;
            c.decisionTimeoutMs = 10000;
            c.silentDecisionTimeoutMs = 100;
            c.auctionSeconds = 2;
            c.seatHold = hold;
            c.gameSeed = 11;
        });
        server->Start([this](VelmorServer::ServerApp& started) { app = &started; });
        for (int i = 0; i < 3; ++i) {
            Player& p = players.emplace_back();
            p.code = "3000000000" + std::to_string(i);
            auto [client, user] = SignIn(*server, p.code, "Holder" + std::to_string(i));
            p.client = std::move(client);
            p.id = std::string(user.at("id").as_string());
            p.bot = std::make_unique<GameBot>(p.id, Board::BuiltIn(), BUYIN, 40 + static_cast<std::uint64_t>(i));
            p.client->Send(Msg("enterlobby", {{"id", "x"}}));
            p.client->Expect("enterlobby");
        }
        players[0].client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Hold"}, {"buyin", std::to_string(BUYIN)},
                                                 {"maximumUser", "3"}, {"map", "Basic"}}));
        roomId = std::string(players[0].client->SkipTo("makeroom").at("roominfo").at("id").as_string());
        for (std::size_t i = 1; i < players.size(); ++i) {
            players[i].client->Send(Msg("joinroom", {{"id", roomId}}));
            players[i].client->SkipTo("joinroom");
        }
        for (auto& p : players) p.client->Send(Msg("ready_game", {{"state", "set"}}));
        players[0].client->SkipTo("ready_all");
        players[0].client->Send(Msg("start_game"));
        for (auto& p : players) Hear(p, p.client->SkipTo("enter_game"));
    }

    void Hear(Player& p, const json::object& m) {
        if (IsAction(m, Velmor::Action::Result)) p.result = true;
        if (IsAction(m, Velmor::Action::Bankrupt)) ++p.bankrupt[std::string(m.at("owner").as_string())];
        if (m.at("cmd") == "bct_turn") ++p.turns;
        auto answers = p.bot->OnMessage(m);
        if (p.paused) return;
        for (auto& a : answers) p.client->Send(a);
    }
    // Plays the connected players' messages until `done` holds (or `limit` passes).
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            for (auto& p : players)
                if (p.client)
                    while (auto m = p.client->Next(1ms)) Hear(p, *m);
        }
        return done();
    }
    // The running game's state, read on the server's thread.
    VelmorServer::GameState State() {
        std::promise<VelmorServer::GameState> state;
        boost::asio::post(app->Io(), [&] {
            const VelmorServer::Lobby& lobby = app->Core().GetLobby();
            const auto* room = lobby.FindRoom(roomId);
            const auto* game = room ? dynamic_cast<const VelmorServer::RulesGame*>(room->game.get()) : nullptr;
            state.set_value(game ? game->State() : VelmorServer::GameState{});
        });
        return state.get_future().get();
    }
    // Closes player `i`'s socket.
    void Drop(int i) {
        players[static_cast<std::size_t>(i)].client.reset();
    }
    // Player `i` signs in again and gets the offer of its game.
    json::object SignInAgain(int i) {
        Player& p = players[static_cast<std::size_t>(i)];
        auto [client, user] = SignIn(*server, p.code, "", "Dodo001", false);
        p.client = std::move(client);
        return p.client->Expect("rejoin_offer");
    }

    std::unique_ptr<TestServer> server;
    VelmorServer::ServerApp* app = nullptr;
    std::vector<Player> players;
    std::string roomId;
};

TEST_F(SeatHold, ADroppedPlayerRejoinsTheGameAsItStandsAndPlaysOnToTheResult) {
    Start(60s);
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= 4; })) << "the game never reached its turns";
    Drop(2);
    // The others play on: the away seat is not waited for, its stand-in decides.
    const int before = players[0].turns;
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= before + 4 || players[0].result; }))
        << "the game stalled with a seat held";
    ASSERT_FALSE(players[0].result) << "the game ended before the rejoin (pick another seed)";
    EXPECT_TRUE(players[0].bankrupt.empty()) << "a held seat is not out";

    // The others pause, so that the game stands still while it is read.
    for (auto& p : players) p.paused = true;
    PlayUntil([] { return false; }, 1s);
    const auto offer = SignInAgain(2);
    EXPECT_EQ(offer.at("room").as_string(), roomId);
    EXPECT_GT(offer.at("seconds").as_int64(), 0);
    Player& back = players[2];
    back.bot = std::make_unique<GameBot>(back.id, Board::BuiltIn(), BUYIN, 99);
    back.client->Send(Msg("rejoin", {{"accept", "1"}}));
    const auto answer = back.client->Expect("rejoin");
    EXPECT_EQ(answer.at("result").as_int64(), 1);
    EXPECT_EQ(answer.at("accept").as_int64(), 1);
    // The room as joining it tells (the player's seat among the others), the game's start; the
    // game as it stands follows once the client has loaded its board.
    const auto seated = back.client->Expect("joinroom");
    EXPECT_EQ(seated.at("roominfo").at("id").as_string(), roomId);
    EXPECT_EQ(seated.at("postion").as_int64(), 2);
    back.client->Expect("enter_game");
    EXPECT_TRUE(back.client->Silent(300ms)) << "nothing of the game before the board has loaded";
    back.client->Send(Msg("noti_action_end", {{"EAction", std::to_string(Velmor::ToInt(Velmor::EAction::LoadingComplete))}}));
    std::vector<json::object> snapshot;
    for (auto m = back.client->Next(); m && m->at("cmd") != "rejoin_done"; m = back.client->Next()) snapshot.push_back(*m);
    const auto state = State();
    ASSERT_FALSE(state.players.empty());
    const auto& board = Board::BuiltIn();

    // The snapshot is the game as it stands: money and lands, owners and buildings, pieces, order.
    std::map<std::string, std::int64_t> cash;
    std::map<std::string, std::string> owners;
    std::map<std::string, json::array> levels;
    std::map<std::string, std::string> pieces;
    bool order = false;
    for (const auto& m : snapshot) {
        if (IsAction(m, Velmor::Action::PlayerInfo))
            for (const auto& e : m.at("arg").at("info").as_array()) cash[std::string(e.at("id").as_string())] = e.at("marble").to_number<std::int64_t>();
        if (m.at("cmd") == "bct_buy_land") {
            owners[std::string(m.at("landid").as_string())] = std::string(m.at("owner").as_string());
            levels[std::string(m.at("landid").as_string())] = m.at("buildinglevel").as_array();
        }
        if (IsAction(m, Velmor::Action::Move))
            pieces[std::string(m.at("owner").as_string())] = std::string(m.at("arg").at("moveList").as_array().at(0).as_string());
        order = order || m.at("cmd") == "bct_order_list";
    }
    EXPECT_TRUE(order);
    for (const auto& p : state.players) {
        EXPECT_EQ(cash[p.id], p.cash) << p.id;
        if (p.Active()) {
            EXPECT_EQ(pieces[p.id], board.At(p.position).ObjectID) << p.id;
        }
    }
    int owned = 0;
    for (int t = 0; t < board.Size(); ++t) {
        const auto& tile = state.tiles[static_cast<std::size_t>(t)];
        const std::string& id = board.At(t).ObjectID;
        if (tile.owner < 0) {
            EXPECT_FALSE(owners.contains(id)) << id;
            continue;
        }
        ++owned;
        EXPECT_EQ(owners[id], state.players[static_cast<std::size_t>(tile.owner)].id) << id;
        json::array standing;
        for (int level = 0; level < 7; ++level)
            if (tile.buildings[static_cast<std::size_t>(level)] >= 1) standing.emplace_back(level);
        EXPECT_EQ(levels[id], standing) << id;
    }
    EXPECT_GT(owned, 0) << "a game some turns in has owned tiles";
    EXPECT_FALSE(state.players[2].silent) << "waited for again";

    // A fresh bot that has heard only the snapshot plays on with the others to the result.
    for (const auto& m : snapshot) Hear(back, m);
    for (auto& p : players) p.paused = false;
    ASSERT_TRUE(PlayUntil([&] { return players[0].result && players[1].result && players[2].result; }, 120s))
        << "the game did not reach its result after the rejoin";
    server->Stop();

    VelmorServer::GameRecords records(server->DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u);
    std::ifstream replay(records.Folder() / games.front().replay);
    const VelmorServer::GameRules rules(Board::BuiltIn(), VelmorServer::GameOptions{});
    std::string error;
    EXPECT_TRUE(VelmorServer::GameReplay::Verify(replay, rules, error)) << error;
}

// From signing in again to the game as it stands being in ("rejoin_done"), fifty times over: the
// seat is held again each time the line drops, and each rejoin is quick on loopback.
TEST_F(SeatHold, FiftyRejoinsEachRestoreTheGameQuickly) {
    Start(60s);
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= 2; }));
    for (auto& p : players) p.paused = true;
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        Drop(2);
        const auto began = std::chrono::steady_clock::now();
        SignInAgain(2);
        auto& client = *players[2].client;
        client.Send(Msg("rejoin", {{"accept", "1"}}));
        ASSERT_EQ(client.Expect("rejoin").at("accept").as_int64(), 1) << "rejoin " << i;
        client.SkipTo("enter_game");
        client.Send(Msg("noti_action_end", {{"EAction", std::to_string(Velmor::ToInt(Velmor::EAction::LoadingComplete))}}));
        client.SkipTo("rejoin_done");
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    }
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p95 = ms[ms.size() * 95 / 100];
    std::cout << "sign-in to the game as it stands over " << ms.size() << " rejoins: p50 " << p50 << " ms, p95 " << p95 << " ms\n";
    EXPECT_LT(p95, 1000.0);
}

TEST_F(SeatHold, AHoldThatRunsOutOrANoPutsThePlayerOut) {
    Start(1s);
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= 2; }));
    const std::string gone = players[2].id;
    Drop(2);
    ASSERT_TRUE(PlayUntil([&] { return players[0].bankrupt.contains(gone) || players[0].result; }, 10s));
    EXPECT_TRUE(players[0].bankrupt.contains(gone)) << "the seat was not given up when its hold ran out";
    // Signing in again offers nothing.
    auto [again, user] = SignIn(*server, players[2].code, "", "Dodo001", false);
    EXPECT_TRUE(again->Silent(300ms));
    again->Send(Msg("rejoin", {{"accept", "1"}}));
    EXPECT_EQ(again->Expect("rejoin").at("result").as_int64(), -1);
}

TEST_F(SeatHold, SayingNoToTheOfferGivesTheSeatUp) {
    Start(60s);
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= 2; }));
    const std::string gone = players[1].id;
    Drop(1);
    SignInAgain(1);
    players[1].client->Send(Msg("rejoin", {{"accept", "0"}}));
    const auto answer = players[1].client->Expect("rejoin");
    EXPECT_EQ(answer.at("result").as_int64(), 1);
    EXPECT_EQ(answer.at("accept").as_int64(), 0);
    players[1].client.reset();
    ASSERT_TRUE(PlayUntil([&] { return players[0].bankrupt.contains(gone) || players[0].result; }, 10s));
    EXPECT_TRUE(players[0].bankrupt.contains(gone));
}

TEST_F(SeatHold, AnExitDuringTheGameIsStillOutAtOnce) {
    Start(60s);
    ASSERT_TRUE(PlayUntil([&] { return players[0].turns >= 2; }));
    const std::string gone = players[1].id;
    players[1].client->Send(Msg("exitroom"));
    players[1].client->SkipTo("exitroom");
    players[1].client.reset();
    ASSERT_TRUE(PlayUntil([&] { return players[0].bankrupt.contains(gone) || players[0].result; }, 10s));
    EXPECT_TRUE(players[0].bankrupt.contains(gone));
    auto [again, user] = SignIn(*server, players[1].code, "", "Dodo001", false);
    EXPECT_TRUE(again->Silent(300ms)) << "no seat is held for one who left";
}

}  // namespace
}  // namespace VelmorServerTest
