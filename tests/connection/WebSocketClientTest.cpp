// The TLS WebSocket client against the scriptable test server on loopback: the greeting and an
// exchange, ordered sends, a server that closes, and refusals of untrusted or misnamed servers.
#include "engine/net/WebSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/TestWebSocketServer.h"

using Engine::WebSocketAddress;
using Engine::WebSocketClient;
using Engine::WebSocketOptions;
using Engine::WebSocketState;
using VelmorTest::TestWebSocketServer;

namespace {

// Polls until a text arrives or the client fails; bounded in real time.
std::optional<std::string> PollWait(WebSocketClient& client, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Poll comes before the error check, so texts queued ahead of a failure are still handed
        // out one by one, and the failure ends the wait only once the queue is empty.
        if (auto text = client.Poll()) return text;
        if (!client.LastError().empty()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A timeout and a failure both give nullopt. LastError tells them apart, being empty after a
    // plain timeout, which is why some callers print it.
    return std::nullopt;
}

// Waits without polling, so whatever the client has queued is still there for the test to inspect
// afterwards. Returns false if no error shows up within the timeout.
bool WaitForError(WebSocketClient& client, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (client.LastError().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !client.LastError().empty();
}

// Makes the client accept this server's certificate. With default options the same kind of server
// is refused, as the first row of RefusesServersItCannotVerify shows.
WebSocketOptions Trusting(const TestWebSocketServer& server) {
    WebSocketOptions options;
    options.caFile = server.CaFile();
    return options;
}

}  // namespace

TEST(WebSocketClient, GreetingThenScriptedExchange) {
    TestWebSocketServer server;
    server.ExpectText("hello", {"first", "second"});
    server.Start();

    WebSocketClient client(server.Address(), Trusting(server));
    EXPECT_EQ(client.State(), WebSocketState::Idle);
    // Polling before Connect is allowed and simply yields nothing.
    ASSERT_TRUE(client.Poll() == std::nullopt);
    client.Connect();
    std::string error;
    ASSERT_TRUE(client.Send("hello", error)) << error;  // queued while connecting

    EXPECT_EQ(PollWait(client), TestWebSocketServer::CONNECTED_GREETING) << client.LastError();
    EXPECT_EQ(PollWait(client), "first");
    EXPECT_EQ(PollWait(client), "second");
    EXPECT_EQ(client.State(), WebSocketState::Open);
    EXPECT_TRUE(server.WaitForScripts(1)) << server.Report();
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    EXPECT_EQ(client.LastError(), "");
    client.Close();
    EXPECT_EQ(client.State(), WebSocketState::Closed);
    // After Close the client takes no more texts; Send reports that by returning false.
    EXPECT_FALSE(client.Send("late", error));
    // The close reaches the server some time after Close has returned here, so its report is
    // polled for rather than read once.
    EXPECT_TRUE(server.WaitFor([&] { return server.Report().find("closed by the client") != std::string::npos; }))
        << server.Report();
}

TEST(WebSocketClient, ManySendsArriveInOrder) {
    constexpr int COUNT = 200;
    TestWebSocketServer server;
    // The script lists m0 to m199 in order, so a swapped or lost text would show up as a mismatch.
    for (int i = 0; i < COUNT; ++i) server.ExpectText("m" + std::to_string(i));
    // Placed after the 200 expectations, so its arrival tells the client side that the server got
    // through all of them.
    server.Send("done");
    server.Start();

    WebSocketClient client(server.Address(), Trusting(server));
    client.Connect();
    std::string error;
    // Sending starts right after Connect, without waiting for the greeting, so texts queued while
    // connecting and texts sent on the open line have to join up in one order.
    for (int i = 0; i < COUNT; ++i) ASSERT_TRUE(client.Send("m" + std::to_string(i), error)) << error;
    EXPECT_EQ(PollWait(client), TestWebSocketServer::CONNECTED_GREETING);
    EXPECT_EQ(PollWait(client), "done") << server.Report();
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
}

TEST(WebSocketClient, ServerCloseKeepsEarlierTextsThenReportsError) {
    TestWebSocketServer server;
    server.Send("one").Send("two").Close();
    server.Start();

    WebSocketClient client(server.Address(), Trusting(server));
    client.Connect();
    // Nothing is polled until the error is set. This makes the test prove that a server's close
    // leaves the queue intact: the greeting, "one" and "two" are all read from a client that has
    // already failed.
    ASSERT_TRUE(WaitForError(client));
    EXPECT_NE(client.LastError().find("closed by the server"), std::string::npos) << client.LastError();
    EXPECT_EQ(client.State(), WebSocketState::Failed);
    // What arrived before the close is still there, oldest first.
    EXPECT_EQ(client.Poll(), TestWebSocketServer::CONNECTED_GREETING);
    EXPECT_EQ(client.Poll(), "one");
    EXPECT_EQ(client.Poll(), "two");
    EXPECT_EQ(client.Poll(), std::nullopt);
    std::string error;
    EXPECT_FALSE(client.Send("x", error));
    // A failed client gives the original cause as the reason for refusing a send, not a separate
    // message.
    EXPECT_EQ(error, client.LastError());
}

TEST(WebSocketClient, RefusesServersItCannotVerify) {
    struct Case {
        const char* name;
        bool trustCertificate;
        std::vector<std::string> certificateDns;
        std::vector<std::string> certificateIps;
        const char* host;
        const char* expectedError;
    };
    const Case cases[] = {
        {"untrusted certificate (system store)", false, {"localhost"}, {"127.0.0.1"}, "127.0.0.1", "certificate verify failed"},
        {"IP not in certificate", true, {"other.invalid"}, {}, "127.0.0.1", "IP address mismatch"},
        {"host name not in certificate", true, {"other.invalid"}, {"127.0.0.1"}, "localhost", "hostname mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWebSocketServer::Options options;
        options.certificate.dnsNames = c.certificateDns;
        options.certificate.ipAddresses = c.certificateIps;
        TestWebSocketServer server(options);
        server.Start();
        WebSocketOptions clientOptions;
        if (c.trustCertificate) clientOptions.caFile = server.CaFile();
        // Address(c.host) changes only the name the client dials and verifies; the server behind
        // it is the same one on loopback.
        WebSocketClient client(server.Address(c.host), clientOptions);
        client.Connect();
        ASSERT_TRUE(WaitForError(client));
        EXPECT_NE(client.LastError().find(c.expectedError), std::string::npos) << client.LastError();
        EXPECT_EQ(client.Poll(), std::nullopt);  // nothing of the server's reached the game
        EXPECT_EQ(client.State(), WebSocketState::Failed);
        // The server notes the failed handshake independently of the client's error, so it may lag
        // behind. Every row has its own server, hence a count of exactly 1.
        EXPECT_TRUE(server.WaitFor([&] { return server.HandshakeFailures() == 1; })) << server.Report();
    }
}

TEST(WebSocketClient, FailuresBeforeTheServerAreReported) {
    WebSocketOptions missingCa;
    missingCa.caFile = "/nonexistent/velmor-ca.pem";
    // The rows fail at successive stages: reading the address, loading the CA file, and opening
    // the connection. The second must name the CA file and not the connection, although no test
    // server is started for its port.
    struct Case {
        std::string address;
        WebSocketOptions options;
        const char* expectedError;
    };
    // Port 1 on loopback: nothing listens there.
    const Case cases[] = {
        {"ws://127.0.0.1:8081/", {}, "not a wss:// address"},
        {"wss://127.0.0.1:8081/", missingCa, "cannot load trusted certificates"},
        {"wss://127.0.0.1:1/", {}, "cannot connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        WebSocketClient client(c.address, c.options);
        // Even an address that cannot be used gets through the constructor and Connect without an
        // exception; the failure is read from LastError.
        client.Connect();
        ASSERT_TRUE(WaitForError(client));
        EXPECT_NE(client.LastError().find(c.expectedError), std::string::npos) << client.LastError();
        std::string error;
        EXPECT_FALSE(client.Send("x", error));
    }
}

TEST(WebSocketClient, CloseWhileConnectingAndFromDestructor) {
    TestWebSocketServer server;
    server.Start();
    {
        WebSocketClient client(server.Address(), Trusting(server));
        client.Connect();
        // No wait comes before this, so the close may hit any stage from not yet connected to
        // fully open. The second Close must change nothing, and the state has to be Closed either
        // way.
        client.Close();  // whatever stage it reached
        client.Close();
        EXPECT_EQ(client.State(), WebSocketState::Closed);
    }
    {
        WebSocketClient client(server.Address(), Trusting(server));
        client.Connect();
        // Waiting for the greeting makes sure the connection really is open when the destructor
        // runs.
        ASSERT_TRUE(PollWait(client));
    }  // destructor closes an open connection
    {
        WebSocketClient never(server.Address(), Trusting(server));
    }  // never connected
    // Only the second client is sure to have been accepted. The first may have been closed before
    // it got that far, and the third never connects, so the check is for at least one.
    EXPECT_TRUE(server.WaitFor([&] { return server.ConnectionsAccepted() >= 1; }));
}

// Closing never waits for the WebSocket library's own timers: a client closed in the middle of
// its opening handshake (the server never answers the upgrade) returns at once, not after the
// 10-second handshake timeout that the library leaves armed when the handshake is cut short.
TEST(WebSocketClient, CloseDuringTheUpgradeReturnsAtOnce) {
    TestWebSocketServer::Options options;
    // The server takes the connection but leaves the upgrade request unanswered, which holds the
    // client in Connecting for as long as the test needs.
    options.answerUpgrade = false;
    TestWebSocketServer server(options);
    server.Start();
    for (int round = 0; round < 2; ++round) {
        WebSocketClient client(server.Address(), Trusting(server));
        client.Connect();
        ASSERT_TRUE(server.WaitFor([&] {
            int held = 0;
            // Each event that mentions the held upgrade adds 1. Both rounds share one server and
            // its events pile up, so round 0 waits for one such event and round 1 for two.
            for (const std::string& e : server.Events()) held += e.find("holding the upgrade") != std::string::npos;
            return held > round;
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the upgrade request is on its way
        EXPECT_EQ(client.State(), WebSocketState::Connecting);
        const auto start = std::chrono::steady_clock::now();
        client.Close();
        const auto took = std::chrono::steady_clock::now() - start;
        // Two seconds leaves room for a slow machine yet stays well below the 10-second timer, so
        // a Close that waited for that timer would be caught.
        EXPECT_LT(took, std::chrono::seconds(2)) << "Close took "
                                                 << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
}

// A server that sends far faster than the game takes messages (one per frame) does not make the
// client queue without end: past the bound the waiting messages are dropped and the connection
// fails, which the game's connection turns into its quit notice.
TEST(WebSocketClient, AFloodPastTheQueueBoundEndsTheConnection) {
    struct Case {
        std::size_t messages;
        std::size_t bytes;
    };
    // Each pair lets only one limit trip. The 40 texts exceed 8 messages but come to 630 bytes,
    // far below 1 MiB. In the second pair 40 is far below 4096, but the early texts are 15 bytes
    // each, so four make 60 and the fifth brings 75, past 64.
    for (Case bound : {Case{8, 1u << 20}, Case{4096, 64}}) {
        TestWebSocketServer server;
        for (int i = 0; i < 40; ++i) server.Send("flood message " + std::to_string(i));
        server.Start();
        WebSocketOptions options = Trusting(server);
        options.maxQueuedMessages = bound.messages;
        options.maxQueuedBytes = bound.bytes;
        WebSocketClient client(server.Address(), options);
        client.Connect();
        ASSERT_TRUE(WaitForError(client));   // nothing is polled meanwhile
        EXPECT_NE(client.LastError().find("faster than the game can take"), std::string::npos) << client.LastError();
        // Unlike a close by the server, which keeps the earlier texts, running over the bound
        // empties the queue, the greeting included.
        EXPECT_EQ(client.Poll(), std::nullopt) << "the flood is dropped, not played";
        EXPECT_EQ(client.State(), WebSocketState::Failed);
    }
    // Within the bound everything arrives, in order.
    TestWebSocketServer server;
    // The same number of texts under the default limits, this time polled as they come, must not
    // trip the bound.
    for (int i = 0; i < 40; ++i) server.Send("m" + std::to_string(i));
    server.Start();
    WebSocketClient client(server.Address(), Trusting(server));
    client.Connect();
    ASSERT_EQ(PollWait(client), std::optional<std::string>(TestWebSocketServer::CONNECTED_GREETING));
    for (int i = 0; i < 40; ++i) ASSERT_EQ(PollWait(client), std::optional<std::string>("m" + std::to_string(i)));
}

TEST(WebSocketAddress, Parse) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
        const char* target;
        bool ip;
    };
    // Accepted rows show what is filled in or removed: no port gives 443, no path gives "/", "?q"
    // becomes "/?q", "#frag" is dropped and the brackets of "[::1]" are not part of the host.
    // Refused rows cover other schemes, an empty host, ports that are empty, 0, above 65535 or not
    // all digits, IPv6 without proper brackets, and user names in the address.
    const Case cases[] = {
        {"wss://localhost:8081/", true, "localhost", "8081", "/", false},
        {"WSS://127.0.0.1:8081", true, "127.0.0.1", "8081", "/", true},
        {"wss://[::1]:8081/game?x=1#frag", true, "::1", "8081", "/game?x=1", true},
        {"wss://example.test", true, "example.test", "443", "/", false},
        {"wss://h?q", true, "h", "443", "/?q", false},
        {"ws://localhost:8081/", false, "", "", "", false},
        {"https://localhost/", false, "", "", "", false},
        {"wss://:8081/", false, "", "", "", false},
        {"wss://localhost:0/", false, "", "", "", false},
        {"wss://localhost:65536/", false, "", "", "", false},
        {"wss://localhost:80a/", false, "", "", "", false},
        {"wss://localhost:/", false, "", "", "", false},
        {"wss://::1:8081/", false, "", "", "", false},
        {"wss://[::1/", false, "", "", "", false},
        {"wss://[nothex]:1/", false, "", "", "", false},
        {"wss://user:pw@localhost/", false, "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto parsed = WebSocketAddress::Parse(c.text, &error);
        ASSERT_EQ(parsed.has_value(), c.ok) << error;
        if (!parsed) {
            // A refused address must come with a reason. The host, port and target columns of such
            // a row are not looked at.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->target, c.target);
        EXPECT_EQ(parsed->hostIsIp, c.ip);
    }
    // The host is stored as "::1", so the header has to put the brackets back; otherwise the port
    // could not be told from the address.
    EXPECT_EQ(WebSocketAddress::Parse("wss://[::1]:8081/")->HostHeader(), "[::1]:8081");
}
