// The lobby and rooms: list, make, join, enter, exit with a new owner, delete; ready flags,
// ready_all and the start of the game; the hook that hands a started room to a game module, and
// the clock that ticks its games at the times they ask for.
#include "server/TestServer.h"

#include "server/dispatch/ServerCore.h"
#include "server/game/IGame.h"
#include "server/lobby/Room.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>

namespace VelmorServerTest {
namespace {

// Plays the lobby and rooms with three signed-in clients and follows the messages each of them
// gets. One client usually owns a room, a second joins it and the third stays in the lobby to
// watch the notices. Expect takes the next message while SkipTo passes over others, so a test that
// uses Expect has to take every notice in the order it was sent, wanted or not. The later tests
// put a small game module into the server before it listens, to see what a started room passes on.
std::int64_t Int(const boost::json::object& o, const char* name) { return o.at(name).as_int64(); }
// Returns a copy, so the result stays good when the message it came from is a temporary. Buy-ins
// and room states are sent as text and read with this; counts and results are numbers and read
// with Int.
std::string Text(const boost::json::value& v) { return std::string(v.as_string()); }

// A connected client with the user object its sign-in gave back.
struct Player {
    std::unique_ptr<WsTestClient> client;
    boost::json::object user;
    std::string Id() const { return Text(user.at("id")); }
};

class ServerRooms : public ::testing::Test {
protected:
    void StartServer(const std::function<void(VelmorServer::ServerApp&)>& beforeListen = {}) {
        server.Start(beforeListen);
        const char* names[] = {"Ash", "Birch", "Cedar"};
        for (int i = 0; i < 3; ++i) {
            auto [client, user] = SignIn(server, "1000000000" + std::to_string(i), names[i], i == 1 ? "Tiki001" : "Dodo001");
            players[i] = {std::move(client), std::move(user)};
        }
    }
    void EnterLobby(Player& p) {
        p.client->Send(Msg("enterlobby", {{"id", "x"}}));
        const auto answer = p.client->Expect("enterlobby");
        ASSERT_EQ(Int(answer, "result"), 1);
    }
    std::string MakeRoom(Player& p, const char* seats) {
        p.client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Table"}, {"buyin", "100000"}, {"maximumUser", seats},
                                        {"map", "Basic"}}));
        const auto made = p.client->Expect("makeroom");
        EXPECT_EQ(Int(made, "result"), 1) << Describe(made);
        return Text(made.at("roominfo").at("id"));
    }
    // Both in the lobby, `owner` makes a two-seat room and `guest` joins it; its id.
    std::string MakeAndJoin(Player& owner, Player& guest) {
        EnterLobby(owner);
        EnterLobby(guest);
        const std::string roomId = MakeRoom(owner, "2");
        guest.client->Send(Msg("joinroom", {{"id", roomId}}));
        guest.client->SkipTo("joinroom");
        return roomId;
    }

    std::atomic<int> playersLeft{0};   // outlives the server: its game may count departures to the end
    TestServer server;
    // Declared after the server, so the clients are gone before the server is taken down.
    Player players[3];
};

TEST_F(ServerRooms, MakeJoinEnterExitAndDelete) {
    StartServer();
    // The names refer to the array's elements, they are not copies: a is Ash, b Birch, c Cedar.
    auto& [a, b, c] = players;
    EnterLobby(a);
    EnterLobby(b);
    EnterLobby(c);

    a.client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Evening"}, {"buyin", "100000"}, {"maximumUser", "3"},
                                    {"map", "Basic"}}));
    const auto made = a.client->Expect("makeroom");
    ASSERT_EQ(Int(made, "result"), 1);
    // The key is spelled this way in the messages; it holds the seat number, counted from 0.
    EXPECT_EQ(Int(made, "postion"), 0);
    // info and seat0 refer into made, which must stay alive as long as they are used.
    const auto& info = made.at("roominfo").as_object();
    const std::string roomId = Text(info.at("id"));
    EXPECT_EQ(Text(info.at("owner")), a.Id());
    EXPECT_EQ(Text(info.at("enterid")), a.Id());
    EXPECT_EQ(Int(info, "currentuser"), 1);
    EXPECT_EQ(Int(info, "maximum"), 3);
    EXPECT_EQ(Text(info.at("map")), "Basic");
    EXPECT_EQ(Text(info.at("buyin")), "100000");
    ASSERT_EQ(info.at("players").as_array().size(), 1u);
    const auto& seat0 = info.at("players").as_array()[0].as_object();
    EXPECT_EQ(Int(seat0, "Index"), 0);
    EXPECT_EQ(Text(seat0.at("id")), a.Id());
    EXPECT_EQ(Text(seat0.at("nickname")), "Ash");
    EXPECT_EQ(Text(seat0.at("charInfo").at("charid")), "Dodo001");
    EXPECT_EQ(seat0.at("charInfo").at("level").as_int64(), 1);
    // The seat shows the player's whole marble. The buy-in of 100000 has not been taken off at
    // this point.
    EXPECT_EQ(Int(seat0, "marble"), 10000000);
    EXPECT_EQ(Text(seat0.at("state")), "init");
    EXPECT_EQ(Text(seat0.at("currentPos")), "Tile01");

    // Those in the lobby hear of a new room with its state as text: "0" while it is open, "1" once
    // a game is on, as the next test shows.
    for (auto* watcher : {&b, &c}) {
        const auto created = watcher->client->Expect("createroom");
        EXPECT_EQ(Text(created.at("roominfo").at("id")), roomId);
        EXPECT_EQ(Text(created.at("roominfo").at("roomState")), "0");
        EXPECT_EQ(Text(created.at("roominfo").at("title")), "Evening");
        EXPECT_EQ(Int(created.at("roominfo").as_object(), "current"), 1);
    }

    b.client->Send(Msg("joinroom", {{"id", roomId}}));
    const auto joined = b.client->Expect("joinroom");
    ASSERT_EQ(Int(joined, "result"), 1);
    EXPECT_EQ(Int(joined, "postion"), 1);
    const auto& joinedPlayers = joined.at("roominfo").at("players").as_array();
    ASSERT_EQ(joinedPlayers.size(), 2u);
    EXPECT_EQ(Text(joinedPlayers[1].at("id")), b.Id());
    EXPECT_EQ(Text(joinedPlayers[1].at("charInfo").at("charid")), "Tiki001");
    EXPECT_EQ(Int(joined.at("roominfo").as_object(), "current"), 2);
    const auto entered = a.client->Expect("enterroom");
    EXPECT_EQ(Text(entered.at("roominfo").at("enterid")), b.Id());
    EXPECT_EQ(entered.at("roominfo").at("players").as_array().size(), 2u);
    // c is still in the lobby and so hears of the new count; b, now seated, must not get the same
    // notice.
    EXPECT_EQ(Int(c.client->Expect("updateroom").at("roominfo").as_object(), "current"), 2);
    EXPECT_TRUE(b.client->Silent(std::chrono::milliseconds(50))) << "the joiner left the lobby";

    // A fresh lobby list shows the room with its two players.
    c.client->Send(Msg("leavelobby"));
    EXPECT_EQ(Int(c.client->Expect("leavelobby"), "result"), 1);
    // Being in the lobby again also lets c receive the notices checked below.
    EnterLobby(c);

    // The owner leaves: the next seat owns the room.
    a.client->Send(Msg("exitroom"));
    EXPECT_EQ(Int(a.client->Expect("exitroom"), "result"), 1);
    const auto left = b.client->Expect("leaveroom");
    EXPECT_EQ(Text(left.at("userid")), a.Id());
    // With a gone, the message names b as owner, so the players in the room need not work out the
    // new owner themselves.
    EXPECT_EQ(Text(left.at("owner")), b.Id());
    const auto update = c.client->Expect("updateroom");
    EXPECT_EQ(Text(update.at("roominfo").at("owner")), b.Id());

    b.client->Send(Msg("exitroom"));
    b.client->Expect("exitroom");
    // The last player's exit deletes the room, and the lobby gets its id instead of an update with
    // a count of 0.
    const auto deleted = c.client->Expect("deleteroom");
    EXPECT_EQ(Text(deleted.at("id")), roomId);
    EXPECT_EQ(server.DumpDatabase().empty(), false);
}

TEST_F(ServerRooms, ReadyAllThenOwnerStartsTheGame) {
    StartServer();
    auto& [a, b, c] = players;
    EnterLobby(a);
    EnterLobby(b);
    EnterLobby(c);
    const std::string roomId = MakeRoom(a, "2");
    // Taken off the queue because the next Expect would otherwise meet it. The maker gets no such
    // notice, so a has nothing to take here.
    c.client->Expect("createroom");
    b.client->Expect("createroom");
    b.client->Send(Msg("joinroom", {{"id", roomId}}));
    b.client->Expect("joinroom");
    a.client->Expect("enterroom");
    c.client->Expect("updateroom");

    a.client->Send(Msg("ready_game", {{"state", "set"}}));
    // The ready notice goes to everyone seated, the sender included.
    for (auto* p : {&a, &b}) {
        const auto notice = p->client->Expect("bct_noti_ready");
        EXPECT_EQ(Text(notice.at("id")), a.Id());
        EXPECT_EQ(Text(notice.at("state")), "set");
    }
    a.client->Send(Msg("start_game"));   // not everyone is ready: dropped
    // One flag of two is set, so the request gets no answer at all, not even an error.
    EXPECT_TRUE(a.client->Silent());

    b.client->Send(Msg("ready_game", {{"state", "set"}}));
    // The flag that completes the set brings two messages to each player, first its own notice and
    // then ready_all.
    for (auto* p : {&a, &b}) {
        EXPECT_EQ(Text(p->client->Expect("bct_noti_ready").at("id")), b.Id());
        EXPECT_EQ(Int(p->client->Expect("ready_all"), "result"), 1);
    }
    b.client->Send(Msg("start_game"));   // not the owner: dropped
    EXPECT_TRUE(b.client->Silent());

    a.client->Send(Msg("start_game"));
    for (auto* p : {&a, &b}) EXPECT_EQ(Int(p->client->Expect("enter_game"), "result"), 1);
    const auto playing = c.client->Expect("updateroom");
    // The lobby learns of the start through the room's state, not through a message of its own.
    EXPECT_EQ(Text(playing.at("roominfo").at("roomState")), "1");

    // A room in play takes nobody else.
    c.client->Send(Msg("joinroom", {{"id", roomId}}));
    // The room is also full, which by itself gives reason 0 in the refusal table. Reason 5, the
    // one for a missing room, shows that the state is judged before the seats.
    EXPECT_EQ(Int(c.client->Expect("joinroom"), "reason"), 5);
}

// The owner's ready can be taken back: the room is no longer all ready and a start is dropped
// until the owner readies again. (A room has two seats at least; see the room-size table.)
TEST_F(ServerRooms, ReadyCanBeTakenBack) {
    StartServer();
    auto& [a, b, c] = players;
    EnterLobby(a);
    EnterLobby(b);
    const std::string roomId = MakeRoom(a, "2");
    b.client->Send(Msg("joinroom", {{"id", roomId}}));
    b.client->SkipTo("joinroom");
    a.client->SkipTo("enterroom");
    b.client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->Expect("bct_noti_ready");
    a.client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->Expect("bct_noti_ready");
    a.client->Expect("ready_all");
    a.client->Send(Msg("ready_game", {{"state", "init"}}));
    EXPECT_EQ(Text(a.client->Expect("bct_noti_ready").at("state")), "init");
    a.client->Send(Msg("start_game"));
    EXPECT_TRUE(a.client->Silent());
    a.client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->Expect("bct_noti_ready");
    a.client->Expect("ready_all");
    a.client->Send(Msg("start_game"));
    a.client->Expect("enter_game");
}

TEST_F(ServerRooms, QuickJoinTakesTheFirstOpenRoom) {
    StartServer();
    auto& [a, b, c] = players;
    EnterLobby(b);
    b.client->Send(Msg("quickjoin"));
    // quickjoin has no answer of its own; success and refusal both come as joinroom.
    EXPECT_EQ(Int(b.client->Expect("joinroom"), "reason"), 5) << "no room yet";
    EnterLobby(a);
    const std::string roomId = MakeRoom(a, "2");
    b.client->Expect("createroom");
    b.client->Send(Msg("quickjoin"));
    const auto joined = b.client->Expect("joinroom");
    EXPECT_EQ(Text(joined.at("roominfo").at("id")), roomId);
    a.client->Expect("enterroom");
    // c enters after b has joined, so it has no earlier notices about this room to take off the
    // queue.
    EnterLobby(c);
    c.client->Send(Msg("quickjoin"));
    // A full room is passed over, so the answer is 5 as with no room at all, where a direct join
    // of a full room gives 0.
    EXPECT_EQ(Int(c.client->Expect("joinroom"), "reason"), 5) << "the only room is full";
}

// A game module that echoes requests and ends the game on "req_end".
class EchoGame final : public VelmorServer::IGame {
public:
    // Broadcasts while it is being built, so the room must already be able to send when the
    // factory is called. The tests use this message as the sign that the game module is in place.
    EchoGame(VelmorServer::IGameRoom& room, std::atomic<int>& left) : m_Room(room), m_Left(left) {
        m_Room.Broadcast({{"cmd", "bct_ordering_start"}});
    }
    // "req_end" ends the game and returns at once, without an echo. Other requests go back to the
    // sender alone, with "arg" copied or null when the request has none.
    void OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) override {
        if (cmd == "req_end") return m_Room.EndGame();
        m_Room.SendTo(userId, {{"cmd", "echo"}, {"of", cmd}, {"arg", request.contains("arg") ? request.at("arg") : nullptr}});
    }
    // Atomic because the test reads the count from its own thread while the server may be running.
    void OnPlayerLeft(const std::string&) override { ++m_Left; }

private:
    // References only: the room has to outlive the game, and the counter lives in the fixture,
    // declared ahead of the server.
    VelmorServer::IGameRoom& m_Room;
    std::atomic<int>& m_Left;
};

TEST_F(ServerRooms, StartedRoomHandsInGameRequestsToTheGameModule) {
    // The factory is set in the hook, before the server listens, so no room can start without it.
    StartServer([this](VelmorServer::ServerApp& app) {
        app.Core().SetGameFactory(
            [this](VelmorServer::IGameRoom& room) { return std::make_unique<EchoGame>(room, playersLeft); });
    });
    auto& [a, b, c] = players;
    a.client->Send(Msg("req_turn_dice"));   // no game yet: dropped
    EXPECT_TRUE(a.client->Silent());
    EnterLobby(a);
    EnterLobby(b);
    EnterLobby(c);
    const std::string roomId = MakeRoom(a, "2");
    b.client->Send(Msg("joinroom", {{"id", roomId}}));
    b.client->SkipTo("joinroom");
    // The two flags arrive over separate connections, so their order is open; waiting for
    // ready_all makes it not matter.
    for (auto* p : {&a, &b}) p->client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->SkipTo("ready_all");   // both flags are in before the start
    a.client->Send(Msg("start_game"));
    for (auto* p : {&a, &b}) {
        p->client->SkipTo("enter_game");
        p->client->Expect("bct_ordering_start");
    }
    b.client->Send(Msg("req_turn_dice", {{"arg", "7"}}));
    const auto echo = b.client->Expect("echo");
    EXPECT_EQ(Text(echo.at("of")), "req_turn_dice");
    EXPECT_EQ(Text(echo.at("arg")), "7");
    // Shows that the echo went to b alone and not to the room.
    EXPECT_TRUE(a.client->Silent(std::chrono::milliseconds(50)));

    a.client->Send(Msg("req_end"));
    // c has read nothing since it entered the lobby, so the room's notices wait in order: made,
    // joined with a count of 2, in play as "1", and open again as "0".
    c.client->Expect("createroom");
    EXPECT_EQ(Int(c.client->Expect("updateroom").at("roominfo").as_object(), "current"), 2);
    EXPECT_EQ(Text(c.client->Expect("updateroom").at("roominfo").at("roomState")), "1");
    EXPECT_EQ(Text(c.client->Expect("updateroom").at("roominfo").at("roomState")), "0") << "open again";
    b.client->Send(Msg("req_turn_dice"));   // the game is over: dropped
    EXPECT_TRUE(b.client->Silent());

    // Leaving during a game tells the game.
    for (auto* p : {&a, &b}) p->client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->SkipTo("ready_all");
    a.client->Send(Msg("start_game"));
    b.client->SkipTo("bct_ordering_start");
    b.client->Send(Msg("exitroom"));
    b.client->Expect("exitroom");
    a.client->SkipTo("leaveroom");
    // Read after a has been told of the departure, by which time the game must have been told too.
    // A count of 1 also means that the first game's end was not counted as anyone leaving.
    EXPECT_EQ(playersLeft.load(), 1);
}

TEST_F(ServerRooms, AfterAGameTheLobbyTakesThePlayerOutOfTheRoom) {
    StartServer([this](VelmorServer::ServerApp& app) {
        app.Core().SetGameFactory(
            [this](VelmorServer::IGameRoom& room) { return std::make_unique<EchoGame>(room, playersLeft); });
    });
    auto& [a, b, c] = players;
    const std::string roomId = MakeAndJoin(a, b);
    // In the ready room before any game the lobby is refused: the player is in a room.
    b.client->Send(Msg("enterlobby", {{"id", "x"}}));
    EXPECT_EQ(Int(b.client->SkipTo("enterlobby"), "reason"), 3);
    for (auto* p : {&a, &b}) p->client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->SkipTo("ready_all");
    a.client->Send(Msg("start_game"));
    for (auto* p : {&a, &b}) p->client->SkipTo("bct_ordering_start");
    a.client->Send(Msg("req_end"));

    // Back at the menu after the game, b goes to the lobby: it is out of the room, a is told, and
    // the lobby lists the room with one player.
    b.client->Send(Msg("enterlobby", {{"id", "x"}}));
    const auto lobby = b.client->SkipTo("enterlobby");
    EXPECT_EQ(Int(lobby, "result"), 1);
    ASSERT_EQ(lobby.at("rooms").as_array().size(), 1u);
    EXPECT_EQ(Int(lobby.at("rooms").as_array()[0].as_object(), "current"), 1);
    EXPECT_EQ(Text(a.client->SkipTo("leaveroom").at("userid")), b.Id());
    // The seat is free again: another player joins a's room.
    EnterLobby(c);
    c.client->Send(Msg("joinroom", {{"id", roomId}}));
    EXPECT_EQ(Int(c.client->SkipTo("joinroom"), "result"), 1);
}

}  // namespace
}  // namespace VelmorServerTest

namespace VelmorServerTest {
namespace {

// A game module that asks the server's clock for a tick at given times: a late one when it
// starts, a soon one on "req_soon", a later one on "req_later"; it tells the room of each tick that finds one of its times
// passed.
class TimedGame final : public VelmorServer::IGame {
public:
    explicit TimedGame(VelmorServer::IGameRoom& room) : m_Room(room) { Ask(std::chrono::milliseconds(1500)); }
    void OnRequest(const std::string&, std::string_view cmd, const boost::json::object&) override {
        if (cmd == "req_soon") Ask(std::chrono::milliseconds(40));
        if (cmd == "req_later") Ask(std::chrono::milliseconds(400));
        if (cmd == "req_end") m_Room.EndGame();
    }
    void OnPlayerLeft(const std::string&) override {}
    void OnTick(std::chrono::steady_clock::time_point now) override {
        const auto passed = std::erase_if(m_Times, [now](auto t) { return t <= now; });
        if (passed > 0) m_Room.Broadcast({{"cmd", "tick"}, {"left", m_Times.size()}});
    }

private:
    void Ask(std::chrono::milliseconds after) {
        m_Times.push_back(std::chrono::steady_clock::now() + after);
        m_Room.WakeAt(m_Times.back());
    }
    VelmorServer::IGameRoom& m_Room;
    std::vector<std::chrono::steady_clock::time_point> m_Times;
};

// The clock sleeps until the earliest time a game asked for: a sooner time asked later wakes it
// sooner, each time is met once and not early, and a finished game is not ticked.
TEST_F(ServerRooms, TheGameClockWakesAtTheTimesTheGamesAskFor) {
    StartServer([](VelmorServer::ServerApp& app) {
        app.Core().SetGameFactory([](VelmorServer::IGameRoom& room) { return std::make_unique<TimedGame>(room); });
    });
    auto& [a, b, c] = players;
    MakeAndJoin(a, b);
    for (auto* p : {&a, &b}) p->client->Send(Msg("ready_game", {{"state", "set"}}));
    a.client->SkipTo("ready_all");
    a.client->Send(Msg("start_game"));
    a.client->SkipTo("enter_game");
    const auto started = std::chrono::steady_clock::now();
    a.client->Send(Msg("req_soon"));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Int(a.client->Expect("tick", std::chrono::milliseconds(3000)), "left"), 1);
    const auto soon = std::chrono::steady_clock::now() - asked;
    EXPECT_GE(soon, std::chrono::milliseconds(40));
    EXPECT_LT(soon, std::chrono::milliseconds(1000)) << "the clock slept on to the later time";
    EXPECT_EQ(Int(a.client->Expect("tick", std::chrono::milliseconds(3000)), "left"), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));

    // A time asked for just before the game ends is never met.
    a.client->Send(Msg("req_later"));
    a.client->Send(Msg("req_end"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (const auto next = a.client->Next(std::chrono::duration_cast<std::chrono::milliseconds>(
               std::max(until - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()))))
        EXPECT_NE(Text(next->at("cmd")), "tick");
}

}  // namespace
}  // namespace VelmorServerTest
