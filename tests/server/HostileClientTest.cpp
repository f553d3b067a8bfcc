// Clients that try to exhaust the server: descriptors, connections from one address, sockets
// that never sign in or never send a byte, floods of unreadable or refused messages, sign-ups the
// store cannot write, readers that never read, and many requests sent at once. Each is bounded,
// and other clients go on being served.
#include <utility>

#include "server/TestServer.h"

#include "server/account/AccountStore.h"
#include "server/account/ServerKey.h"
#include "server/core/IClientLink.h"
#include "server/dispatch/ServerCore.h"
#include "server/store/StoreCatalog.h"
#include "server/net/ClientSessions.h"

#include "engine/log/Log.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <malloc.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <future>
#include <thread>
#include <tuple>

extern char** environ;

namespace VelmorServerTest {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Runs `task` on the server's own thread and returns its result.
template <class Task>
auto OnServer(VelmorServer::ServerApp& app, Task task) {
    std::packaged_task<decltype(task())()> packaged(std::move(task));
    auto result = packaged.get_future();
    asio::post(app.Io(), [&packaged] { packaged(); });
    return result.get();
}

// Waits until `condition` holds on the server's thread, up to `timeout`.
template <class Condition>
bool WaitOnServer(VelmorServer::ServerApp& app, Condition condition, std::chrono::milliseconds timeout = 3s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (OnServer(app, condition)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::vector<tcp::socket> OpenTcp(asio::io_context& io, std::uint16_t port, int count) {
    std::vector<tcp::socket> sockets;
    for (int i = 0; i < count; ++i) {
        tcp::socket socket(io);
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

// A WebSocket client that sends and never reads: its receive buffer is made small, so what the
// server answers waits on the server's side.
class SlowReader {
public:
    SlowReader(std::uint16_t port, const std::filesystem::path& caFile)
        : m_Tls(asio::ssl::context::tls_client), m_Ws(m_Io, m_Tls) {
        m_Tls.load_verify_file(caFile.string());
        m_Tls.set_verify_mode(asio::ssl::verify_peer);
        auto& socket = beast::get_lowest_layer(m_Ws);
        socket.open(tcp::v4());
        socket.set_option(asio::socket_base::receive_buffer_size(4096));
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        m_Ws.next_layer().handshake(asio::ssl::stream_base::client);
        m_Ws.handshake("localhost", "/");
        beast::flat_buffer greeting;
        m_Ws.read(greeting);
    }

    void Login(const std::string& code) {
        m_Ws.write(asio::buffer(boost::json::serialize(Msg("login", {{"id", code}}))));
        beast::flat_buffer answer;
        m_Ws.read(answer);
    }

    // Sends the texts (each under 126 bytes) as client frames in one TLS write, so that the server
    // reads them in one go. The zero mask key leaves the payload as it is.
    void SendTogether(const std::vector<std::string>& texts) {
        std::string bytes;
        for (const std::string& text : texts) {
            bytes += static_cast<char>(0x81);   // final frame, text
            bytes += static_cast<char>(0x80 | text.size());
            bytes.append(4, '\0');
            bytes += text;
        }
        asio::write(m_Ws.next_layer(), asio::buffer(bytes));
    }

    boost::json::object Read() {
        beast::flat_buffer message;
        m_Ws.read(message);
        return boost::json::parse(beast::buffers_to_string(message.data())).as_object();
    }

    // Sends `text` up to `count` times; false once the server has ended the connection.
    bool Flood(const std::string& text, int count) {
        beast::error_code ec;
        for (int i = 0; i < count && !ec; ++i) m_Ws.write(asio::buffer(text), ec);
        return !ec;
    }

private:
    asio::io_context m_Io;
    asio::ssl::context m_Tls;
    websocket::stream<beast::ssl_stream<tcp::socket>> m_Ws;
};

// velmor-server as a child process under a descriptor limit of `descriptors`.
class LimitedServer {
public:
    LimitedServer(const std::filesystem::path& dir, int descriptors) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string limit = std::to_string(descriptors);
        std::vector<std::string> args = {"prlimit", "--nofile=" + limit + ":" + limit, VELMOR_SERVER_BINARY, "--port",
                                         "0", "--data", (dir / "data").string(), "--connections-per-address", "100000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawnp(&m_Pid, "prlimit", &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string text;
        const std::string listening = "listening on 127.0.0.1:";
        for (int i = 0; i < 100 && m_Port == 0; ++i) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            const auto at = text.find(listening);
            const auto end = at == std::string::npos ? at : text.find('\n', at);
            if (end != std::string::npos) m_Port = static_cast<std::uint16_t>(std::stoi(text.substr(at + listening.size())));
        }
        ::close(out[0]);
    }
    ~LimitedServer() {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    std::uint16_t Port() const { return m_Port; }

private:
    pid_t m_Pid = -1;
    std::uint16_t m_Port = 0;
};

std::size_t CountLines(const std::filesystem::path& file, std::string_view fragment) {
    std::ifstream in(file);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST(ServerUnderAttack, DescriptorExhaustionNeitherSpinsNorLocksOthersOut) {
    const auto dir = MakeTempDir("velmor-descriptors");
    LimitedServer server(dir, 128);
    ASSERT_NE(server.Port(), 0);
    // More idle connections than the server has descriptors.
    asio::io_context io;
    auto idle = OpenTcp(io, server.Port(), 200);
    std::this_thread::sleep_for(1500ms);
    const auto log = dir / "data" / "server.log";
    EXPECT_LE(CountLines(log, "accept failed"), 2u);
    EXPECT_LE(CountLines(log, "too many connections"), 110u);
    // While they are held, a client that speaks is served at once: the oldest silent one makes room.
    const auto start = std::chrono::steady_clock::now();
    WsTestClient client(server.Port(), dir / "data" / "tls" / "cert.pem");
    client.Expect("connected");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    std::filesystem::remove_all(dir);
}

TEST(ServerUnderAttack, ConnectionsPerAddressAreCapped) {
    TestServer server([](VelmorServer::ServerConfig& config) { config.maxConnectionsPerAddress = 3; });
    server.Start();
    std::vector<std::unique_ptr<WsTestClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(server.Connect());
        clients.back()->Expect("connected");
    }
    EXPECT_THROW(server.Connect(), std::exception);
    clients.pop_back();
    std::this_thread::sleep_for(100ms);
    auto again = server.Connect();
    EXPECT_NO_THROW(again->Expect("connected"));
}

TEST(ServerUnderAttack, AWebSocketThatNeverSignsInIsClosedAtTheDeadline) {
    TestServer server([](VelmorServer::ServerConfig& config) { config.signInWait = 400ms; });
    server.Start();
    auto anonymous = server.Connect();
    anonymous->Expect("connected");
    auto member = SignIn(server, "31000000001", "Member").first;
    EXPECT_TRUE(anonymous->WaitClosed(3s));
    // A signed-in connection is kept past the deadline and still answered.
    std::this_thread::sleep_for(300ms);
    member->Send(Msg("enterlobby"));
    EXPECT_NO_THROW(member->Expect("enterlobby"));
}

// How long after `since` the server ended the connection on `fd` (what it sends meanwhile is
// read and dropped), waiting up to `limit` after `since`.
std::chrono::milliseconds ClosedAfter(int fd, std::chrono::steady_clock::time_point since,
                                      std::chrono::milliseconds limit) {
    while (std::chrono::steady_clock::now() - since < limit) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        char buffer[4096];
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
}

// A person may read the sign-in screen long past the handshake deadline once the WebSocket is
// up; a connection stuck before that (no bytes, half a TLS handshake, TLS but no upgrade) is
// closed at the short deadline all the same.
TEST(ServerUnderAttack, AHandshakenWebSocketWaitsLongerToSignInThanAHandshake) {
    TestServer server([](VelmorServer::ServerConfig& config) {
        config.handshakeDeadline = 1s;
        config.signInWait = 3s;
    });
    server.Start();
    const auto start = std::chrono::steady_clock::now();
    auto reader = server.Connect();
    reader->Expect("connected");
    auto leaver = server.Connect();
    leaver->Expect("connected");
    asio::io_context io;
    auto stuck = OpenTcp(io, server.Port(), 2);
    asio::write(stuck[1], asio::buffer("\x16\x03\x01", 3));   // the start of a TLS hello, never finished
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(server.CaFile().string());
    tls.set_verify_mode(asio::ssl::verify_peer);
    beast::ssl_stream<tcp::socket> noUpgrade(io, tls);
    beast::get_lowest_layer(noUpgrade).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
    noUpgrade.handshake(asio::ssl::stream_base::client);

    for (int fd : {stuck[0].native_handle(), stuck[1].native_handle(),
                   beast::get_lowest_layer(noUpgrade).native_handle()}) {
        const auto closed = ClosedAfter(fd, start, 5s);
        EXPECT_GE(closed, 900ms);
        EXPECT_LT(closed, 1800ms);
    }
    // Twice the handshake deadline on, both WebSockets are open; one signs in and is served.
    std::this_thread::sleep_until(start + 2s);
    EXPECT_FALSE(leaver->WaitClosed(50ms));
    EXPECT_FALSE(reader->WaitClosed(50ms));
    reader->Send(Msg("login", {{"id", "31000000002"}}));
    reader->Expect("loginblocked");
    reader->Send(Msg("signup", {{"id", "31000000002"}, {"nickname", "Reader"}, {"charid", "Dodo001"}}));
    EXPECT_EQ(reader->Expect("signup").at("result").as_int64(), 1);
    reader->Send(Msg("login", {{"id", "31000000002"}}));
    EXPECT_EQ(reader->Expect("login").at("result").as_int64(), 1);
    // The other is closed once the sign-in wait is over, not before.
    EXPECT_TRUE(leaver->WaitClosed(3s));
    const auto leaverClosed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(leaverClosed, 2900ms);
    EXPECT_LT(leaverClosed, 4500ms);
    reader->Send(Msg("enterlobby"));
    EXPECT_NO_THROW(reader->Expect("enterlobby"));
}

TEST(ServerUnderAttack, ASilentTcpConnectionHoldsNoTlsBuffers) {
    TestServer server;
    VelmorServer::ServerApp* app = nullptr;
    server.Start([&](VelmorServer::ServerApp& a) { app = &a; });
    asio::io_context io;
    const auto heapBefore = OnServer(*app, [] { return mallinfo2().uordblks; });
    auto idle = OpenTcp(io, server.Port(), 100);
    ASSERT_TRUE(WaitOnServer(*app, [&] { return app->Sessions().Count() == 100; }));
    const auto heapAfter = OnServer(*app, [] { return mallinfo2().uordblks; });
    const double perConnection = (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / 100;
    EXPECT_LT(perConnection, 8 * 1024.0) << perConnection << " bytes per silent connection";
    // Each is still a working connection once it speaks.
    idle.clear();
    auto client = server.Connect();
    EXPECT_NO_THROW(client->Expect("connected"));
}

TEST(ServerUnderAttack, AFloodOfUnreadableMessagesEndsTheConnectionAndFewLines) {
    TestServer server;
    VelmorServer::ServerApp* app = nullptr;
    server.Start([&](VelmorServer::ServerApp& a) { app = &a; });
    Engine::LogCapture log;
    auto flooder = server.Connect();
    flooder->Expect("connected");
    for (int i = 0; i < 1000 && flooder->SendText("x"); ++i) {
    }
    EXPECT_TRUE(WaitOnServer(*app, [&] { return app->Core().ConnectionCount() == 0; }));
    // The test client sees the close, and a write after it returns instead of waiting for ever.
    EXPECT_TRUE(flooder->WaitClosed());
    EXPECT_FALSE(flooder->SendText("x"));
    EXPECT_FALSE(flooder->Send(Msg("enterlobby")));
    std::size_t dropped = 0;
    for (const auto& line : log.Lines())
        if (line.find("dropped") != std::string::npos) ++dropped;
    EXPECT_LE(dropped, VelmorServer::ServerConfig{}.maxBadMessages);
    EXPECT_TRUE(log.Contains("messages that are not requests"));
    auto other = server.Connect();
    EXPECT_NO_THROW(other->Expect("connected"));
}

std::size_t DroppedLines(const Engine::LogCapture& log) {
    std::size_t dropped = 0;
    for (const auto& line : log.Lines())
        if (line.find("dropped") != std::string::npos) ++dropped;
    return dropped;
}

void WithSmallRefusalAllowance(VelmorServer::ServerConfig& config) {
    config.refusalLogBurst = 10;
    config.refusalLogRate = 2;
}

TEST(ServerUnderAttack, RefusedRequestsAreAnsweredButLoggedWithinAnAllowance) {
    TestServer server(WithSmallRefusalAllowance);
    server.Start();
    Engine::LogCapture log;
    auto client = server.Connect();
    client->Expect("connected");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 300; ++i) client->Send(Msg("enterlobby"));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(client->Expect("error").at("reason").as_int64(), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t dropped = DroppedLines(log);
    EXPECT_LE(static_cast<double>(dropped), 10 + 2 * seconds + 1);
    // Once lines flow again the number left out is told.
    std::this_thread::sleep_for(600ms);
    client->Send(Msg("enterlobby"));
    client->Expect("error");
    EXPECT_TRUE(log.Contains("similar lines were not written"));
}

// The same allowance holds for the refusals of a signed-in client: lobby, room and game requests
// out of place are answered (or dropped) every time, but only a few of them are logged.
TEST(ServerUnderAttack, RefusedLobbyRoomAndGameRequestsAreLoggedWithinTheAllowance) {
    TestServer server(WithSmallRefusalAllowance);
    server.Start();
    auto client = SignIn(server, "36000000001", "Refused").first;
    Engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        client->Send(Msg("start_game"));   // outside a room: "error", and a line
        client->Send(Msg("makeroom", {{"title", "t"}, {"buyin", "1000"}, {"maximumUser", "2"}, {"map", "Basic"}}));
        client->Send(Msg("req_turn_dice"));   // no game: a line only
    }
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(client->Expect("error").at("reason").as_int64(), 5);
        ASSERT_EQ(client->Expect("makeroom").at("reason").as_int64(), 4);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(client->Silent());
    EXPECT_GE(DroppedLines(log), 10u);
    EXPECT_LE(static_cast<double>(DroppedLines(log)), 10 + 2 * seconds + 1);
}

TEST(ServerUnderAttack, TheLogFileIsRotatedAtItsCap) {
    const auto dir = MakeTempDir("velmor-log");
    const auto file = dir / "server.log";
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Engine::Log::SetFile(file.string(), 8 * 1024, 2);
    for (int i = 0; i < 2000; ++i) Engine::Log::Info("line " + std::to_string(i) + " of a flood of log lines");
    Engine::Log::SetFile("");
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
    std::uintmax_t total = 0;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(entry.file_size(), 8u * 1024) << entry.path();
        total += entry.file_size();
    }
    EXPECT_LE(files, 3u);
    EXPECT_LE(total, 3u * 8 * 1024);
    std::filesystem::remove_all(dir);
}

TEST(ServerUnderAttack, ASignUpTheStoreCannotWriteIsAnswered) {
    TestServer server;
    server.Start();
    auto client = server.Connect();
    client->Expect("connected");
    // Another process holds the database locked for writing, as a full disk would refuse it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataDir() / "accounts.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    client->Send(Msg("signup", {{"id", "32000000001"}, {"nickname", "Locked"}, {"charid", "Dodo001"}}));
    const auto answer = client->Expect("signup", 6s);
    EXPECT_EQ(answer.at("result").as_int64(), -1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing was kept of it, and it can be tried again.
    client->Send(Msg("signup", {{"id", "32000000001"}, {"nickname", "Locked"}, {"charid", "Dodo001"}}));
    EXPECT_EQ(client->Expect("signup").at("result").as_int64(), 1);
}

// Owners of `count` rooms waiting in the lobby, so that every lobby answer carries a room list.
std::vector<std::unique_ptr<WsTestClient>> OpenRooms(const TestServer& server, const std::string& codePrefix, int count) {
    std::vector<std::unique_ptr<WsTestClient>> owners;
    for (int i = 0; i < count; ++i) {
        auto owner = SignIn(server, codePrefix + std::to_string(i), "Owner" + std::to_string(i)).first;
        owner->Send(Msg("enterlobby"));
        owner->SkipTo("enterlobby");
        owner->Send(Msg("makeroom", {{"title", "room of a patient owner"}, {"buyin", "1000"}, {"maximumUser", "4"}, {"map", "Basic"}}));
        owner->SkipTo("makeroom");
        owners.push_back(std::move(owner));
    }
    return owners;
}

// Floods `slow` with lobby requests (about 16 MB of answers if all were kept) until the server
// ends it; returns the most bytes seen waiting on the server.
std::size_t FloodUntilClosed(VelmorServer::ServerApp& app, SlowReader& slow) {
    std::size_t peak = 0;
    for (int round = 0; round < 40; ++round) {
        const bool open = slow.Flood(R"({"cmd":"enterlobby"})", 500) && slow.Flood(R"({"cmd":"leavelobby"})", 500);
        peak = std::max(peak, OnServer(app, [&] { return app.Sessions().QueuedBytes(); }));
        if (!open) break;
    }
    return peak;
}

// A signed-in client in a lobby of a few rooms asks for the room list again and again and reads
// none of it: the server keeps at most its per-connection allowance waiting, then closes it.
TEST(ServerUnderAttack, AReaderThatNeverReadsIsClosedBeforeItsQueueGrowsLarge) {
    TestServer server;
    VelmorServer::ServerApp* app = nullptr;
    server.Start([&](VelmorServer::ServerApp& a) { app = &a; });
    auto owners = OpenRooms(server, "3300000000", 8);
    SignIn(server, "33000000099", "Slow");
    Engine::LogCapture log;
    SlowReader slow(server.Port(), server.CaFile());
    slow.Login("33000000099");
    EXPECT_LE(FloodUntilClosed(*app, slow), VelmorServer::ServerConfig{}.maxOutboxBytes + 4096);
    EXPECT_TRUE(WaitOnServer(*app, [&] { return app->Core().ConnectionCount() == owners.size(); }));
    EXPECT_TRUE(log.Contains("reads too slowly"));
    EXPECT_TRUE(WaitOnServer(*app, [&] { return app->Sessions().QueuedBytes() == 0; }));
    // The owners in the lobby were not held up.
    owners[0]->Send(Msg("buy_coin", {{"product_id", "none"}}));
    EXPECT_NO_THROW(owners[0]->SkipTo("error"));
}

// Requests that arrive together are answered together: every answer comes, in the order of the
// requests (entering and leaving the lobby in turn succeed only in that order).
TEST(ServerUnderAttack, RequestsThatArriveTogetherAreAllAnsweredInOrder) {
    TestServer server;
    server.Start();
    SignIn(server, "35000000099", "Burst");
    SlowReader client(server.Port(), server.CaFile());
    client.Login("35000000099");
    std::vector<std::string> requests;
    for (int i = 0; i < 40; ++i) requests.push_back(boost::json::serialize(Msg(i % 2 ? "leavelobby" : "enterlobby")));
    client.SendTogether(requests);
    for (int i = 0; i < 40; ++i) {
        const auto answer = client.Read();
        EXPECT_EQ(answer.at("cmd").as_string(), i % 2 ? "leavelobby" : "enterlobby") << i;
        EXPECT_EQ(answer.at("result").as_int64(), 1) << i;
    }
}

TEST(ServerUnderAttack, PastTheGlobalBudgetTheSlowestReaderIsClosed) {
    TestServer server([](VelmorServer::ServerConfig& config) {
        config.maxOutboxBytes = 8 * 1024 * 1024;
        config.outboxBudgetBytes = 256 * 1024;
    });
    VelmorServer::ServerApp* app = nullptr;
    server.Start([&](VelmorServer::ServerApp& a) { app = &a; });
    auto owners = OpenRooms(server, "3400000000", 8);
    SignIn(server, "34000000099", "SlowOne");
    Engine::LogCapture log;
    SlowReader slow(server.Port(), server.CaFile());
    slow.Login("34000000099");
    EXPECT_LE(FloodUntilClosed(*app, slow), 256u * 1024 + 4096);
    EXPECT_TRUE(WaitOnServer(*app, [&] { return app->Core().ConnectionCount() == owners.size(); }));
    EXPECT_TRUE(log.Contains("closing the slowest reader"));
}

// Readers that never read, each sent a flood of tiny answers (a refusal before sign-in, a few
// dozen bytes each, whose bookkeeping outweighs the payload several times): what the server
// counts against its budget is what their queues hold on its heap, so the heap stays within the
// budget (and a little per connection for its TLS buffers) however small the messages are.
TEST(ServerUnderAttack, TheBudgetForWaitingMessagesHoldsOnTheHeapForTinyMessages) {
    constexpr std::size_t BUDGET = 4 * 1024 * 1024;
    constexpr std::size_t READERS = 8;
    constexpr std::size_t PER_CONNECTION = 128 * 1024;   // TLS records and buffers of a stuck write
    TestServer server([](VelmorServer::ServerConfig& config) {
        config.maxOutboxBytes = 64 * 1024 * 1024;
        config.outboxBudgetBytes = BUDGET;
        config.refusalLogRate = 0.001;
        config.refusalLogBurst = 1;
    });
    VelmorServer::ServerApp* app = nullptr;
    server.Start([&](VelmorServer::ServerApp& a) { app = &a; });
    std::vector<std::unique_ptr<SlowReader>> readers;
    for (std::size_t i = 0; i < READERS; ++i) readers.push_back(std::make_unique<SlowReader>(server.Port(), server.CaFile()));
    const auto heap = [] {
        const auto info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const std::size_t before = OnServer(*app, heap);
    const std::vector<std::string> batch(200, R"({"cmd":"enterlobby"})");
    std::size_t peakQueued = 0, peakHeap = before, closed = 0;
    for (const auto until = std::chrono::steady_clock::now() + 30s; closed == 0 && std::chrono::steady_clock::now() < until;) {
        for (auto& reader : readers) {
            try {
                reader->SendTogether(batch);
            } catch (const std::exception&) {   // the server has just closed this one
            }
        }
        const auto [queued, used, count] = OnServer(*app, [&] {
            return std::tuple{app->Sessions().QueuedBytes(), heap(), app->Core().ConnectionCount()};
        });
        peakQueued = std::max(peakQueued, queued);
        peakHeap = std::max(peakHeap, used);
        closed = READERS - count;
    }
    ASSERT_GT(closed, 0u) << "the flood never reached the budget (" << peakQueued << " bytes waiting)";
    const std::size_t grown = peakHeap - before;
    std::cout << "peak waiting " << peakQueued << " bytes counted, heap grew " << grown << " bytes\n";
    EXPECT_LE(peakQueued, BUDGET + 4096);
    EXPECT_LE(grown, BUDGET + READERS * PER_CONNECTION);
}

// A link that keeps what it was given, to see which texts the connections share.
class KeptLink final : public VelmorServer::IClientLink {
public:
    void SendShared(VelmorServer::SharedText text) override { texts.push_back(std::move(text)); }
    void Close() override {}
    void Abort() override {}
    std::vector<VelmorServer::SharedText> texts;
};

// A room made in a full lobby is told to every other reader there: one text, serialised once,
// waits in every queue (a copy per reader is what made slow readers cost gigabytes).
TEST(ServerUnderAttack, ALobbyBroadcastIsOneTextSharedByEveryQueue) {
    const auto dir = MakeTempDir("velmor-shared-broadcast");
    VelmorServer::ServerConfig config;
    VelmorServer::AccountStore accounts(":memory:", VelmorServer::ServerKey::LoadOrCreate(dir / "server.key"));
    const VelmorServer::StoreCatalog catalog = VelmorServer::StoreCatalog::BuiltIn();
    VelmorServer::ServerCore core(config, accounts, catalog);
    std::vector<std::shared_ptr<KeptLink>> links;
    std::vector<std::shared_ptr<VelmorServer::Connection>> connections;
    for (int i = 0; i < 4; ++i) {
        const std::string code = "3500000000" + std::to_string(i);
        links.push_back(std::make_shared<KeptLink>());
        connections.push_back(core.Open(links.back(), "127.0.0." + std::to_string(i + 1)));
        core.Receive(*connections.back(), boost::json::serialize(
            Msg("signup", {{"id", code}, {"nickname", "Reader" + std::to_string(i)}, {"charid", "Dodo001"}})));
        core.Receive(*connections.back(), boost::json::serialize(Msg("login", {{"id", code}})));
        core.Receive(*connections.back(), R"({"cmd":"enterlobby"})");
    }
    for (auto& link : links) link->texts.clear();
    core.Receive(*connections[0], R"({"cmd":"makeroom","title":"shared","buyin":"1000","maximumUser":"4","map":"Basic"})");
    for (std::size_t i = 1; i < links.size(); ++i) {
        ASSERT_EQ(links[i]->texts.size(), 1u) << "reader " << i;
        EXPECT_NE(links[i]->texts[0]->find("createroom"), std::string::npos) << *links[i]->texts[0];
        EXPECT_EQ(links[i]->texts[0].get(), links[1]->texts[0].get()) << "reader " << i << " got its own copy";
    }
    for (auto& connection : connections) core.Closed(*connection);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
