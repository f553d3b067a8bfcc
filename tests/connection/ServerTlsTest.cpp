// The connection over real TLS on loopback against the scripted test server: the greeting reaches
// the event bus, a request arrives as sent and its answer is dispatched; servers the client cannot
// verify are refused and end in the quit path.
#include "net/Server.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/TestEngine.h"
#include "net/EventManager.h"
#include "net/records/BctTurn.h"
#include "net/records/Connected.h"
#include "support/PumpFrames.h"
#include "support/TestWebSocketServer.h"

using Velmor::Server;
using VelmorTest::TestWebSocketServer;

namespace {

// Holds what the callbacks report: the quit handler and the two bus listeners only write the
// counters and turnOwner below, and each test pumps engine frames until one of them reaches the
// value it waits for.
class ServerTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server::SetQuitHandler([this](const Server::QuitNotice&) { ++quits; });
        Velmor::EventManager::Instance().AddListener(this, &ServerTlsTest::OnConnected, alive);
        Velmor::EventManager::Instance().AddListener(this, &ServerTlsTest::OnTurn, alive);
    }
    // The endpoint and CA file are static settings of Server, so they would carry over into the
    // next test unless they are put back here. The listeners point at this fixture and have to go
    // before it does.
    void TearDown() override {
        Velmor::EventManager::Instance().RemoveListener(this, &ServerTlsTest::OnConnected);
        Velmor::EventManager::Instance().RemoveListener(this, &ServerTlsTest::OnTurn);
        Server::SetCaFile("");
        Server::SetEndpoint(std::string(Server::DEFAULT_ENDPOINT));
    }
    void OnConnected(const Velmor::Connected&) { ++connected; }
    void OnTurn(const Velmor::BctTurn& turn) { turnOwner = turn.OwnerUID; }

    // Both settings are made before Connect, so the attempt that starts there already uses this
    // test's address and CA. Instance() is dereferenced unchecked, so this must not be called
    // after the quit path has run without a world reset in between.
    void ConnectTo(const std::string& address, const std::string& caFile) {
        Server::SetEndpoint(address);
        Server::SetCaFile(caFile);
        Server::Instance()->Connect(Velmor::eServerType::LOCAL);
    }

    Engine::LogCapture log;
    Engine::TestEngine engine;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int connected = 0;
    int quits = 0;
    // Stays empty until a turn is dispatched, which is the condition the first test waits on.
    std::string turnOwner;
};

}  // namespace

TEST_F(ServerTlsTest, GreetingRequestAndAnswer) {
    TestWebSocketServer server;
    // The request text is matched as a whole: NOTI_ACTION_END(MoveEnd) has to arrive with the
    // action written as the string "608". Only then is the turn for u2 sent back.
    server.ExpectText(R"({"cmd":"noti_action_end","EAction":"608"})",
                      {R"({"cmd":"bct_turn","result":1,"turn_owner":"u2","DoubleTurn":"false"})"});
    server.Start();
    ConnectTo(server.Address(), server.CaFile());

    // The greeting is awaited first, so the request below goes out on a connection known to be up.
    ASSERT_TRUE(VelmorTest::PumpFrames(engine, [&] { return connected == 1; })) << server.Report();
    Server::Instance()->NOTI_ACTION_END(Velmor::EAction::MoveEnd);
    ASSERT_TRUE(VelmorTest::PumpFrames(engine, [&] { return !turnOwner.empty(); })) << server.Report();
    EXPECT_EQ(turnOwner, "u2");
    EXPECT_TRUE(server.WaitForScripts(1));
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    EXPECT_EQ(quits, 0);
    EXPECT_NE(Server::Instance(), nullptr);
}

TEST_F(ServerTlsTest, ServerClosingTheLineEndsInTheQuitPath) {
    TestWebSocketServer server;
    // The message carries no DoubleTurn field, unlike the one in the test above, and must still be
    // dispatched with its owner.
    server.Send(R"({"cmd":"bct_turn","result":1,"turn_owner":"u3"})").Close();
    server.Start();
    ConnectTo(server.Address(), server.CaFile());
    ASSERT_TRUE(VelmorTest::PumpFrames(engine, [&] { return quits == 1; })) << server.Report();
    // Everything the server sent before closing was dispatched first.
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(turnOwner, "u3");
    EXPECT_TRUE(log.Contains("closed by the server"));
    EXPECT_EQ(Server::Instance(), nullptr);
}

TEST_F(ServerTlsTest, UnverifiableServersAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> dns;
        std::vector<std::string> ips;
        bool trust;
        const char* error;
    };
    const Case cases[] = {
        {"self-signed, not trusted", {"localhost"}, {"127.0.0.1"}, false, "certificate verify failed"},
        {"trusted, but made out for another host", {"other.invalid"}, {}, true, "IP address mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row ended in the quit path, which leaves Server::Instance() null. Without
        // the reset, ConnectTo would call through that null pointer.
        Engine::TestEngine::ResetWorld();
        quits = 0;
        connected = 0;
        log.Clear();
        TestWebSocketServer::Options options;
        options.certificate.dnsNames = c.dns;
        options.certificate.ipAddresses = c.ips;
        TestWebSocketServer server(options);
        server.Start();
        ConnectTo(server.Address(), c.trust ? server.CaFile() : "");
        Server::SetQuitHandler([this](const Server::QuitNotice&) { ++quits; });  // the reset cleared it

        ASSERT_TRUE(VelmorTest::PumpFrames(engine, [&] { return quits == 1; })) << server.Report();
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_EQ(connected, 0);
        EXPECT_EQ(Server::Instance(), nullptr);
        // The refusal comes during the TLS handshake, so no message of the client's may have
        // reached the server.
        EXPECT_TRUE(server.Received().empty());
    }
}
