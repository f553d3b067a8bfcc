#pragma once
// A scriptable WebSocket-over-TLS server on 127.0.0.1 for tests. It listens on an ephemeral port
// with a certificate made at construction, greets every connection with "connected", then plays
// the script on it: expect a message (by predicate) and answer with texts, send texts unprompted,
// pause, close or drop the connection. It runs on a thread of its own; what it received, and every
// step that did not go as scripted, can be read (and waited for) from the test's thread.
//
//   VelmorTest::TestWebSocketServer server;
//   server.ExpectCmd("login", {R"({"cmd":"login","result":1,"user":"{}"})"}).Send(R"({"cmd":"enterlobby"})");
//   server.Start();
//   ... connect a client to server.Address() trusting server.CaFile() ...
//   EXPECT_TRUE(server.WaitForScripts(1));
//   EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/SelfSignedCertificate.h"

namespace VelmorTest {

class TestWebSocketServer {
public:
    using Predicate = std::function<bool(const std::string& text)>;
    using Responder = std::function<std::vector<std::string>(const std::string& text)>;

    // The greeting every client expects first.
    static constexpr const char* CONNECTED_GREETING = R"({"cmd":"connected","result":1})";

    struct Options {
        // Sent on every new connection before the script starts; empty sends nothing.
        std::string greeting = CONNECTED_GREETING;
        // Names of the certificate made for this server (for host-name mismatch tests, give it
        // names the client does not use).
        Engine::SelfSignedCertificate::Options certificate;
        // How long an Expect step waits for its message before it counts as a mismatch.
        std::chrono::milliseconds expectTimeout{5000};
        // False: after the TLS handshake the WebSocket upgrade is never answered (the connection
        // is held open until the server stops), for clients caught in their opening handshake.
        bool answerUpgrade = true;
    };

    TestWebSocketServer();
    explicit TestWebSocketServer(Options options);
    ~TestWebSocketServer();  // stops the server and joins its thread
    TestWebSocketServer(const TestWebSocketServer&) = delete;
    TestWebSocketServer& operator=(const TestWebSocketServer&) = delete;

    // ---- the script, played from the start on every connection; build it before Start ----

    // The next message must satisfy the predicate; then each reply is sent in order.
    TestWebSocketServer& Expect(std::string description, Predicate predicate, std::vector<std::string> replies = {});
    // As Expect, with replies made from the received text.
    TestWebSocketServer& ExpectAndRespond(std::string description, Predicate predicate, Responder responder);
    // The next message is a JSON object whose "cmd" is `cmd`.
    TestWebSocketServer& ExpectCmd(const std::string& cmd, std::vector<std::string> replies = {});
    // The next message is exactly `text`.
    TestWebSocketServer& ExpectText(const std::string& text, std::vector<std::string> replies = {});
    // Sends a text without waiting for anything.
    TestWebSocketServer& Send(std::string text);
    TestWebSocketServer& Pause(std::chrono::milliseconds duration);
    // Ends the connection with a WebSocket close (code 1000).
    TestWebSocketServer& Close();
    // Ends the connection by dropping the TCP socket, with no close frame.
    TestWebSocketServer& Drop();

    // Predicates for Expect.
    static Predicate CmdIs(const std::string& cmd);
    static Predicate TextIs(const std::string& text);

    // ---- running ----

    void Start();  // binds 127.0.0.1 on an ephemeral port and starts serving
    unsigned short Port() const;
    // "wss://<host>:<port><path>"; the host is only written into the address (the server listens
    // on 127.0.0.1 whatever it is), so a test can reach it by a name its certificate lacks.
    std::string Address(const std::string& host = "127.0.0.1", const std::string& path = "/") const;
    // A PEM file holding this server's certificate, for the client's CA-file setting.
    const std::string& CaFile() const;
    const std::string& CertificatePem() const;

    // ---- results (thread-safe) ----

    std::vector<std::string> Received() const;    // every text received, over all connections
    std::vector<std::string> Mismatches() const;  // steps that did not go as scripted
    std::vector<std::string> Events() const;      // accepted, handshake failed, closed, ...
    std::size_t ConnectionsAccepted() const;      // TCP connections
    std::size_t HandshakeFailures() const;        // TLS or WebSocket handshakes that failed
    std::size_t ScriptsFinished() const;          // connections that reached the end of the script
    std::string Report() const;                   // all of the above as text, for failure output

    // Blocks until the condition (which may call the accessors above) holds; false on timeout.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool WaitForScripts(std::size_t count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace VelmorTest
