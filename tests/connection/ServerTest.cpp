// The connection driven frame by frame over the fake transport with the fixed test clock: every
// request's text, masking of the guest code in the log, one message per frame, the failure path
// and the silence allowance.
#include "net/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/log/Log.h"
#include "engine/time/Loop.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"
#include "core/JailSolution.h"
#include "net/EventManager.h"
#include "net/records/Connected.h"
#include "support/FakeTransport.h"

using Velmor::Server;

namespace {

constexpr const char* GUEST_CODE = "48213390577";

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server::SetEndpoint(std::string(Server::DEFAULT_ENDPOINT));
        Server::SetSocketFactory(transport.MakeFactory());
        Server::SetQuitHandler([this](const Server::QuitNotice& notice) { quits.push_back(notice); });
        Server::SetUserIdProvider([] { return std::string(GUEST_CODE); });
        Velmor::EventManager::Instance().AddListener(this, &ServerTest::OnConnected, alive);
        server = Server::Instance();
        ASSERT_NE(server, nullptr);
        server->Connect(Velmor::eServerType::LOCAL);
    }
    void TearDown() override { Velmor::EventManager::Instance().RemoveListener(this, &ServerTest::OnConnected); }

    void OnConnected(const Velmor::Connected&) { ++connectedEvents; }

    // The texts the event bus was handed, in order (its "Receive: " lines).
    std::vector<std::string> Dispatched() const {
        std::vector<std::string> texts;
        for (const std::string& line : log.Lines()) {
            if (line.rfind("Receive: ", 0) == 0) texts.push_back(line.substr(9));
        }
        return texts;
    }
    bool Alive() const { return Server::Instance() != nullptr; }

    Engine::LogCapture log;
    Engine::TestEngine engine;
    VelmorTest::FakeTransport transport;
    std::vector<Server::QuitNotice> quits;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int connectedEvents = 0;
    Server* server = nullptr;
};

const std::string CONNECTED = R"({"cmd":"connected","result":1})";

}  // namespace

TEST_F(ServerTest, ConnectLogsTheEndpointAndOpensTheSocket) {
    EXPECT_TRUE(log.Has("Connect wss://127.0.0.1:8081/"));
    EXPECT_EQ(transport.Address(), "wss://127.0.0.1:8081/");
    EXPECT_EQ(transport.ConnectCalls(), 1);
    EXPECT_EQ(server->NoResponseTime, Server::NO_RESPONSE_RESET_SECOND);
    EXPECT_EQ(server->gameObject()->name(), "Server");

    transport.Receive(CONNECTED);
    engine.Frame();
    EXPECT_EQ(connectedEvents, 1);
    EXPECT_EQ(Dispatched(), std::vector<std::string>{CONNECTED});
}

TEST_F(ServerTest, EveryRequestTextByteForByte) {
    using namespace Velmor;
    struct Case {
        std::function<void(Server&)> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[](Server& s) { s.SendLogin("fb-778"); }, R"({"cmd":"login","id":"fb-778"})"},
        {[](Server& s) { s.SignUp("Mina", "char_02"); },
         R"({"cmd":"signup","id":"48213390577","nickname":"Mina","charid":"char_02"})"},
        {[](Server& s) { s.EnterLobby(); }, R"({"cmd":"enterlobby","id":"48213390577"})"},
        {[](Server& s) { s.LeaveLobby(); }, R"({"cmd":"leavelobby"})"},
        {[](Server& s) { s.CreateRoom("Fun room", "100000", "4", "Basic"); },
         R"({"cmd":"makeroom","id":"48213390577","title":"Fun room","buyin":"100000","maximumUser":"4","map":"Basic"})"},
        {[](Server& s) { s.JoinRoom("room-9"); }, R"({"cmd":"joinroom","id":"room-9"})"},
        {[](Server& s) { s.ExitRoom(); }, R"({"cmd":"exitroom"})"},
        {[](Server& s) { s.READY_GAME(GameReady::Set); }, R"({"cmd":"ready_game","state":"set"})"},
        {[](Server& s) { s.READY_GAME(GameReady::Init); }, R"({"cmd":"ready_game","state":"init"})"},
        {[](Server& s) { s.START_GAME(); }, R"({"cmd":"start_game"})"},
        {[](Server& s) { s.BuyCoin("coin_1"); }, R"({"cmd":"buy_coin","product_id":"coin_1"})"},
        {[](Server& s) { s.BuyGem("gem_3"); }, R"({"cmd":"buy_gem","product_id":"gem_3"})"},
        {[](Server& s) { s.BuyCharacter("char_05"); }, R"({"cmd":"buy_character","product_id":"char_05"})"},
        {[](Server& s) { s.ChangeMainCharacter("char_05"); }, R"({"cmd":"change_main_character","char_id":"char_05"})"},
        {[](Server& s) { s.ServerLog("a \"quoted\" line"); }, R"({"cmd":"serverlog","msg":"a \"quoted\" line"})"},
        {[](Server& s) { s.REQ_ORDER_DICE(); }, R"({"cmd":"req_order_dice"})"},
        {[](Server& s) { s.REQ_TURN_DICE(); }, R"({"cmd":"req_turn_dice"})"},
        {[](Server& s) { s.NOTI_ACTION_END(EAction::MoveEnd); }, R"({"cmd":"noti_action_end","EAction":"608"})"},
        {[](Server& s) { s.NOTI_ACTION_END(EAction::LoadingComplete); }, R"({"cmd":"noti_action_end","EAction":"0"})"},
        {[](Server& s) { s.REQ_OLYMPIC_TILE("Tile07", UserAction::OK); },
         R"({"cmd":"req_olympic","landid":"Tile07","action":"0"})"},
        {[](Server& s) { s.REQ_WORLDTOUR("Tile12"); }, R"({"cmd":"req_world_tour","landid":"Tile12"})"},
        {[](Server& s) { s.SelectAuctionLand("Tile03"); }, R"({"cmd":"req_select_auction_land","landid":"Tile03"})"},
        {[](Server& s) { s.REQ_JAIL(ToInt(JailSolution::USING_MARBLE)); }, R"({"cmd":"req_jail","choise":"2"})"},
        {[](Server& s) { s.REQ_BUY_LAND(std::vector<int>{0, 1, 3}, "Tile05"); },
         R"({"cmd":"req_buy_land","buildinglevel":["0","1","3"],"landid":"Tile05"})"},
        {[](Server& s) { s.REQ_BUY_LAND(std::nullopt, "Tile05"); },
         R"({"cmd":"req_buy_land","buildinglevel":"[]","landid":"Tile05"})"},
        {[](Server& s) { s.REQ_BUY_LAND(std::vector<int>{}, "Tile05"); },
         R"({"cmd":"req_buy_land","buildinglevel":[],"landid":"Tile05"})"},
        {[](Server& s) { s.NOTI_BUY_LAND_END(); }, R"({"cmd":"noti_buy_land_end"})"},
        {[](Server& s) { s.REQ_TAKEOVER("Tile09", UserAction::Cancel); },
         R"({"cmd":"req_takeover","landid":"Tile09","action":"1"})"},
        {[](Server& s) { s.REQ_USING_CARD(UserAction::OK); }, R"({"cmd":"req_using_card","action":"0"})"},
        {[](Server& s) { s.REQ_COLLECT_CARD(UserAction::UsePassiveCard); }, R"({"cmd":"req_collect_card","action":"9"})"},
        {[](Server& s) { s.ReqAuction(UserAction::UpPrice); }, R"({"cmd":"req_auction","action":"4"})"},
        {[](Server& s) { s.LackOfMoney(UserAction::Bankrupt); }, R"({"cmd":"req_lackofmarble","action":"8"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::size_t before = transport.Sent().size();
        c.call(*server);
        ASSERT_EQ(transport.Sent().size(), before + 1);
        EXPECT_EQ(transport.LastSent(), c.expected);
    }
    // Lines of requests that carry no credential are logged as sent.
    EXPECT_TRUE(log.Has(R"(send: {"cmd":"noti_action_end","EAction":"608"})"));
    EXPECT_TRUE(log.Has(R"(send: {"cmd":"joinroom","id":"room-9"})"));
    EXPECT_TRUE(quits.empty());
}

TEST_F(ServerTest, GuestCodeNeverReachesTheLog) {
    server->SendLogin(GUEST_CODE);
    server->SignUp("Mina", "char_02");
    server->EnterLobby();
    server->CreateRoom("Fun room", "100000", "4", "Basic");
    // Received texts that carry the code: the account, the room the player made with its players,
    // a turn, and a text cut short that is no JSON at all.
    const std::string code = GUEST_CODE;
    const std::vector<std::string> received = {
        R"({"cmd":"login","result":1,"user":"{\"id\":\")" + code + R"(\",\"nickname\":\"Mina\"}"})",
        R"({"cmd":"makeroom","result":1,"postion":0,"roominfo":{"owner":")" + code +
            R"(","id":"r1","buyin":"100000","players":[{"Index":0,"id":")" + code + R"("}]}})",
        R"({"cmd":"bct_turn","turn_owner":")" + code + R"("})",
        R"({"cmd":"login","result":1,"user":"{\"id\":\")" + code,
    };
    for (const std::string& text : received) transport.Receive(text);
    engine.Frames(static_cast<int>(received.size()));

    EXPECT_TRUE(log.Has(R"(send: {"cmd":"login","id":"***"})"));
    EXPECT_TRUE(log.Has(R"(send: {"cmd":"signup","id":"***","nickname":"Mina","charid":"char_02"})"));
    EXPECT_TRUE(log.Has(R"(send: {"cmd":"enterlobby","id":"***"})"));
    EXPECT_TRUE(
        log.Has(R"(send: {"cmd":"makeroom","id":"***","title":"Fun room","buyin":"100000","maximumUser":"4","map":"Basic"})"));
    EXPECT_TRUE(log.Has(R"(Receive: {"cmd":"bct_turn","turn_owner":"***"})"));
    EXPECT_EQ(Dispatched().size(), received.size());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(GUEST_CODE), std::string::npos) << line;
    // The wire keeps the real code.
    EXPECT_EQ(transport.Sent().front(), R"({"cmd":"login","id":")" + code + R"("})");
    EXPECT_NE(transport.Sent().back().find(code), std::string::npos);
}

TEST_F(ServerTest, AHugeReceivedMessageIsLoggedCut) {
    const std::string huge = R"({"cmd":"bct_chat","text":")" + std::string(15u << 20, 'z') + R"("})";
    transport.Receive(huge);
    engine.Frame();
    bool seen = false;
    for (const std::string& line : log.Lines()) {
        EXPECT_LE(line.size(), Engine::Log::MAX_LINE_BYTES + 64);
        seen = seen || (line.rfind("Receive: {\"cmd\":\"bct_chat\"", 0) == 0 && line.find("more bytes]") != std::string::npos);
    }
    EXPECT_TRUE(seen);
}

TEST_F(ServerTest, OneMessagePerFrameInArrivalOrder) {
    transport.Receive(CONNECTED);
    transport.Receive(R"({"cmd":"leavelobby","result":1})");
    engine.Frame();
    EXPECT_EQ(Dispatched(), std::vector<std::string>{CONNECTED});
    EXPECT_EQ(transport.Pending(), 1u);
    engine.Frame();
    EXPECT_EQ(Dispatched(), (std::vector<std::string>{CONNECTED, R"({"cmd":"leavelobby","result":1})"}));
    engine.Frames(3);
    EXPECT_EQ(Dispatched().size(), 2u);
    EXPECT_TRUE(Alive());
}

TEST_F(ServerTest, ErrorAfterQueuedTextsDispatchesThemFirstThenQuits) {
    transport.Receive(CONNECTED);
    transport.Receive(R"({"cmd":"leavelobby","result":1})");
    transport.Fail("WebSocket: read failed: Connection reset by peer");
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Dispatched().size(), 2u);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Alive());

    engine.Frame();  // nothing waiting: now the error is looked at
    EXPECT_TRUE(log.Has("WebSocket: read failed: Connection reset by peer"));
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].title, "Error");
    EXPECT_EQ(quits[0].textKey, "서버와 통신이 원활하지 않아서 게임을 종료합니다");
    EXPECT_FALSE(Alive());  // destroyed at the end of that frame, for the rest of the run
    EXPECT_TRUE(transport.Closed());
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());  // quitting waits for the popup's OK
    quits[0].quit();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());

    engine.Advance(400);  // the timer stopped with the object: no second notice
    EXPECT_EQ(quits.size(), 1u);
}

TEST_F(ServerTest, BadTextsAreDroppedAndTheNextIsStillTaken) {
    transport.Receive("not json {");
    transport.Receive("");  // an empty text counts as nothing received
    transport.Receive(CONNECTED);
    engine.Frame();
    EXPECT_TRUE(log.Contains("not valid JSON"));
    engine.Frame();
    EXPECT_EQ(connectedEvents, 0);
    engine.Frame();
    EXPECT_EQ(connectedEvents, 1);
    EXPECT_TRUE(Alive());
    EXPECT_TRUE(quits.empty());
}

TEST_F(ServerTest, SilenceAllowanceCountsGameSeconds) {
    engine.Advance(299.5);
    EXPECT_TRUE(quits.empty());
    EXPECT_EQ(server->NoResponseTime, 1);
    transport.Receive(CONNECTED);  // a message after 299 s of silence: back to 300
    engine.Frame();
    EXPECT_EQ(server->NoResponseTime, Server::NO_RESPONSE_RESET_SECOND);
    engine.Advance(299.0);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Alive());

    engine.Advance(1.5);  // 300 s without a message
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_TRUE(transport.Closed());
    EXPECT_FALSE(Alive());
}

TEST_F(ServerTest, NoMessageAtAllQuitsAtThreeHundredSeconds) {
    engine.Advance(299.9);
    EXPECT_TRUE(quits.empty());
    engine.Advance(0.2);
    EXPECT_EQ(quits.size(), 1u);
    EXPECT_FALSE(Alive());
}

TEST_F(ServerTest, SendResetsTheAllowanceEvenUnanswered) {
    engine.Advance(200.0);
    EXPECT_EQ(server->NoResponseTime, 100);
    server->REQ_TURN_DICE();
    EXPECT_EQ(server->NoResponseTime, Server::NO_RESPONSE_RESET_SECOND);
    engine.Advance(299.5);
    EXPECT_TRUE(quits.empty());
    engine.Advance(1.0);
    EXPECT_EQ(quits.size(), 1u);
}

TEST_F(ServerTest, ASpedUpProgramAllowsTheSameRealSilence) {
    // Bots and tests run ten times faster: 300 real seconds of silence are 3000 of game time, and
    // they are still allowed.
    Server::SetSpeedUp(10.0f);
    Engine::Time::SetTimeScale(10.0f);
    engine.Advance(2985.0);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Alive());
    EXPECT_EQ(server->NoResponseTime, 1);
    engine.Advance(10.0);
    EXPECT_EQ(quits.size(), 1u);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ServerTest, FrozenGameTimeFreezesTheCount) {
    engine.Advance(10.0);
    Engine::Time::SetTimeScale(0.0f);
    engine.Advance(1000.0);  // real seconds pass, game time stands
    EXPECT_EQ(server->NoResponseTime, 290);
    EXPECT_TRUE(quits.empty());
    Engine::Time::SetTimeScale(1.0f);
    engine.Advance(290.5);
    EXPECT_EQ(quits.size(), 1u);
}

TEST_F(ServerTest, FailedSendEndsInTheQuitPath) {
    transport.FailSends("WebSocket: write failed: Broken pipe");
    server->REQ_TURN_DICE();
    EXPECT_TRUE(log.Has(R"(send: {"cmd":"req_turn_dice"})"));
    EXPECT_TRUE(log.Has("Server.Send: WebSocket: write failed: Broken pipe"));
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].textKey, Server::QUIT_TEXT_KEY);
    engine.Frame();
    EXPECT_FALSE(Alive());
    EXPECT_TRUE(transport.Closed());
    // Requests attempted afterwards find no instance and are dropped.
    EXPECT_EQ(Server::Instance(), nullptr);
    quits[0].quit();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

TEST_F(ServerTest, FailedSendInsideAListenerStillTellsThePlayer) {
    // A listener that answers the greeting with a request into a broken line: the quit notice
    // must come even though the poll that dispatched the greeting found no error of its own.
    struct Answerer {
        void OnConnected(const Velmor::Connected&) {
            if (Server* s = Server::Instance()) s->REQ_ORDER_DICE();
        }
    } answerer;
    auto token = std::make_shared<int>(0);
    Velmor::EventManager::Instance().AddListener(&answerer, &Answerer::OnConnected, token);
    transport.FailSends("WebSocket: write failed: Broken pipe");
    transport.Receive(CONNECTED);
    engine.Frame();
    Velmor::EventManager::Instance().RemoveListener(&answerer, &Answerer::OnConnected);
    EXPECT_EQ(quits.size(), 1u);
    EXPECT_FALSE(Alive());
    engine.Advance(400);
    EXPECT_EQ(quits.size(), 1u);
}

TEST(ServerWithoutQuitHandler, LogsTheNoticeAndQuits) {
    Engine::TestEngine engine;
    Engine::LogCapture log;
    VelmorTest::FakeTransport transport;
    Server::SetSocketFactory(transport.MakeFactory());
    Server::Instance()->Connect(Velmor::eServerType::DEV);
    transport.Fail("WebSocket: cannot connect to 127.0.0.1:8081: Connection refused");
    engine.Frame();
    EXPECT_TRUE(log.Has("Error: 서버와 통신이 원활하지 않아서 게임을 종료합니다"));
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_EQ(Server::Instance(), nullptr);
}
