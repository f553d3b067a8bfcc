/*
 * Runs a scripted TLS WebSocket server on loopback for a client under test. The constructor makes
 * a self-signed certificate, the builder calls append steps, and Start opens a port and runs the
 * io_context on one worker thread. There, once a connection's handshakes succeed, Read fills the
 * session's inbox while Play works through a copy of the script. Received texts, events,
 * mismatches and counters are kept under one mutex, and the test thread reads them through the
 * getters, Report and the WaitFor calls. The destructor stops the loop, joins the thread and
 * removes the certificate folder.
 */
#include "support/TestWebSocketServer.h"

// <utility> before Asio: older Boost headers use std::exchange without including it.
#include <utility>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"  // inside Asio's inlined scheduler
#endif

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace VelmorTest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

// Which fields count depends on the kind: Expect uses description, predicate and responder, Send
// uses text, Pause uses pause, and Close and Drop use none.
struct Step {
    enum class Kind { Expect, Send, Pause, Close, Drop };
    Kind kind = Kind::Send;
    std::string description;
    TestWebSocketServer::Predicate predicate;
    TestWebSocketServer::Responder responder;
    std::string text;
    std::chrono::milliseconds pause{0};
};

// One accepted connection. The reader coroutine fills the inbox; the script coroutine takes from
// it, waking on `wake` (a timer used as an event: the reader cancels it on every arrival).
struct Session {
    using Stream = websocket::stream<ssl::stream<beast::tcp_stream>>;
    Session(tcp::socket socket, ssl::context& context) : ws(std::move(socket), context), wake(ws.get_executor()) {}

    Stream ws;
    // Declared after ws, because its initialiser asks ws for the executor and members are
    // initialised in declaration order.
    asio::steady_timer wake;
    // The inbox and the two reader fields are touched only by coroutines on the single worker
    // thread, so they need no lock.
    std::deque<std::string> inbox;
    bool readerDone = false;
    std::string readerEnd;  // why the reader stopped
    int id = 0;
};

std::string Quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

struct TestWebSocketServer::Impl {
    explicit Impl(Options opts) : options(std::move(opts)) {}

    Options options;
    std::vector<Step> script;
    std::string certificatePem;
    std::string caFile;
    std::string caDir;

    ssl::context sslContext{ssl::context::tls_server};
    asio::io_context ioc;
    // Must follow ioc, on which it is built.
    tcp::acceptor acceptor{ioc};
    unsigned short port = 0;
    std::thread worker;
    bool started = false;

    // Guards the script and the lists and counters below, shared between the worker and the test
    // thread. It is mutable so that const getters can lock it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> received;
    std::vector<std::string> mismatches;
    std::vector<std::string> events;
    std::size_t accepted = 0;
    std::size_t handshakeFailures = 0;
    std::size_t scriptsFinished = 0;
    int nextId = 1;

    // Runs the change under the lock. The change must not call Record, Event or Mismatch itself,
    // as the mutex is not recursive; that is why callers that also bump a counter push to events
    // directly.
    template <typename F>
    void Record(F&& change) {
        {
            std::lock_guard lock(mutex);
            change();
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once.
        changed.notify_all();
    }
    void Event(const std::string& text) {
        Record([&] { events.push_back(text); });
    }
    void Mismatch(const Session& session, const std::string& text) {
        Record([&] { mismatches.push_back("connection " + std::to_string(session.id) + ": " + text); });
    }

    asio::awaitable<void> AcceptLoop() {
        for (;;) {
            error_code ec;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            if (ec) co_return;  // closed on shutdown
            // Shared, because Serve and Read both hold the session and either may finish last.
            auto session = std::make_shared<Session>(std::move(socket), sslContext);
            Record([&] {
                ++accepted;
                session->id = nextId++;
                events.push_back("connection " + std::to_string(session->id) + ": accepted");
            });
            // Spawned only after the id is set, since Serve builds its message prefix from it. The
            // loop then goes back to accepting, so connections are served side by side.
            asio::co_spawn(ioc, Serve(session), asio::detached);
        }
    }

    // Takes the pointer by value: the coroutine's own copy keeps the session alive while it is
    // suspended, when a reference to the caller's variable would dangle.
    asio::awaitable<void> Serve(std::shared_ptr<Session> session) {
        error_code ec;
        std::string prefix = "connection " + std::to_string(session->id) + ": ";
        // Bounds the TLS handshake, so a client that connects and stays silent ends as a handshake
        // failure after ten seconds.
        beast::get_lowest_layer(session->ws).expires_after(std::chrono::seconds(10));
        co_await session->ws.next_layer().async_handshake(ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
        // Here TLS has succeeded but the WebSocket upgrade gets no answer, which lets a test watch
        // how the client handles a stalled connection. The waiting coroutine holds the session,
        // and so the socket, open.
        if (!ec && !options.answerUpgrade) {
            beast::get_lowest_layer(session->ws).expires_never();
            Event(prefix + "holding the upgrade unanswered");
            asio::steady_timer hold(ioc);
            hold.expires_after(std::chrono::minutes(5));
            co_await hold.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            co_return;
        }
        if (!ec) {
            // The WebSocket stream has timeouts of its own, set on the next line, and the TCP
            // stream's timer must be off so that the two do not interfere.
            beast::get_lowest_layer(session->ws).expires_never();
            session->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            co_await session->ws.async_accept(asio::redirect_error(asio::use_awaitable, ec));
        }
        // Catches both failures: when TLS fails, the upgrade is skipped and ec still holds the TLS
        // error.
        if (ec) {
            Record([&] {
                ++handshakeFailures;
                events.push_back(prefix + "handshake failed: " + ec.message());
            });
            co_return;
        }
        Event(prefix + "open");
        session->ws.text(true);
        // Written before Read and Play start, so the greeting is the first message the client
        // gets.
        if (!options.greeting.empty()) {
            co_await session->ws.async_write(asio::buffer(options.greeting), asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                Mismatch(*session, "greeting not sent: " + ec.message());
                co_return;
            }
        }
        // Reading runs beside the script, so messages and a close by the client are noticed even
        // while the script is pausing.
        asio::co_spawn(ioc, Read(session), asio::detached);

        std::vector<Step> steps;
        {
            std::lock_guard lock(mutex);
            // Copied so that the lock is not held across a co_await. Each connection plays the
            // script from its first step, and steps added later reach only connections that have
            // not yet come this far.
            steps = script;
        }
        // Play takes the steps by reference, which is sound because this frame keeps them until
        // Play has finished.
        bool ok = co_await Play(session, steps);
        // The end of the script does not close the connection: Read still holds the session until
        // the client leaves or a read fails.
        if (ok) Record([&] { ++scriptsFinished; events.push_back(prefix + "script finished"); });
    }

    // Plays the steps in order; false after the first step that did not go as scripted.
    asio::awaitable<bool> Play(std::shared_ptr<Session> session, const std::vector<Step>& steps) {
        error_code ec;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            std::string where = "step " + std::to_string(i + 1) + " ";
            switch (step.kind) {
            case Step::Kind::Expect: {
                // Fixed once per step, so being woken early does not lengthen the total wait.
                auto deadline = std::chrono::steady_clock::now() + options.expectTimeout;
                // The wait ends on an arrival, on the reader's end or at the deadline, so the
                // conditions are tested again each time. No wake-up is lost between test and wait,
                // because the reader runs on the same thread and cannot slip in between.
                while (session->inbox.empty() && !session->readerDone && std::chrono::steady_clock::now() < deadline) {
                    session->wake.expires_at(deadline);
                    co_await session->wake.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                }
                // Only an empty inbox is a failure; a text that arrived before the connection
                // ended or time ran out is still examined.
                if (session->inbox.empty()) {
                    Mismatch(*session, where + "expected " + step.description + ", got " +
                                           (session->readerDone ? "end of connection (" + session->readerEnd + ")" : "nothing in time"));
                    co_return false;
                }
                std::string text = std::move(session->inbox.front());
                session->inbox.pop_front();
                // The text has already left the inbox and is not put back: a mismatch ends this
                // connection's script.
                if (!step.predicate(text)) {
                    Mismatch(*session, where + "expected " + step.description + ", got " + Quote(text));
                    co_return false;
                }
                // The loop keeps the returned list alive across the awaits, which matters because
                // asio::buffer only refers to each reply. An empty list sends nothing and the
                // script moves on.
                for (const std::string& reply : step.responder(text)) {
                    co_await session->ws.async_write(asio::buffer(reply), asio::redirect_error(asio::use_awaitable, ec));
                    if (ec) {
                        Mismatch(*session, where + "reply not sent: " + ec.message());
                        co_return false;
                    }
                }
                break;
            }
            case Step::Kind::Send:
                co_await session->ws.async_write(asio::buffer(step.text), asio::redirect_error(asio::use_awaitable, ec));
                if (ec) {
                    Mismatch(*session, where + "send of " + Quote(step.text) + " failed: " + ec.message());
                    co_return false;
                }
                break;
            case Step::Kind::Pause: {
                // A timer of its own, because the reader cancels wake on each arrival and would
                // cut the pause short. Texts that arrive meanwhile wait in the inbox for a later
                // Expect.
                asio::steady_timer timer(session->ws.get_executor());
                timer.expires_after(step.pause);
                co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                break;
            }
            case Step::Kind::Close:
                // Performs the WebSocket closing handshake. Its error is not examined, so the step
                // counts as done even if the client has already gone.
                co_await session->ws.async_close(websocket::close_code::normal, asio::redirect_error(asio::use_awaitable, ec));
                Event("connection " + std::to_string(session->id) + ": closed by the script");
                break;
            case Step::Kind::Drop:
                // Closes the TCP socket beneath both TLS and WebSocket, so the client sees the
                // connection break without a close frame.
                beast::get_lowest_layer(session->ws).socket().close(ec);
                Event("connection " + std::to_string(session->id) + ": dropped by the script");
                break;
            }
        }
        co_return true;
    }

    asio::awaitable<void> Read(std::shared_ptr<Session> session) {
        beast::flat_buffer buffer;
        for (;;) {
            error_code ec;
            co_await session->ws.async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                session->readerDone = true;
                session->readerEnd = ec == websocket::error::closed ? "closed by the client" : ec.message();
                // Cancelled after readerDone and readerEnd are set, so the script wakes to find
                // the reason and need not wait for its deadline.
                session->wake.cancel();
                Event("connection " + std::to_string(session->id) + ": " + session->readerEnd);
                co_return;
            }
            std::string text = beast::buffers_to_string(buffer.data());
            // async_read appends to the buffer, so without this the next message would come out
            // joined to this one.
            buffer.consume(buffer.size());
            // Recorded before the text is moved into the inbox, so a reply from the script never
            // precedes the entry in Received.
            Record([&] { received.push_back(text); });
            session->inbox.push_back(std::move(text));
            session->wake.cancel();
        }
    }
};

TestWebSocketServer::TestWebSocketServer() : TestWebSocketServer(Options{}) {}

TestWebSocketServer::TestWebSocketServer(Options options) : m_Impl(std::make_unique<Impl>(std::move(options))) {
    std::string error;
    // Reads the options through m_Impl, since the parameter has been moved from.
    auto certificate = Engine::SelfSignedCertificate::Generate(m_Impl->options.certificate, &error);
    if (!certificate) throw std::runtime_error("test server certificate: " + error);
    m_Impl->certificatePem = certificate->CertificatePem();

    std::string dir = (std::filesystem::temp_directory_path() / "velmor-testserver-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so from here on dir holds the name of the real
    // folder.
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("test server: no temporary folder");
    m_Impl->caDir = dir;
    // A self-signed certificate is its own issuer, so this file can also serve a client as the CA
    // file to verify the server against.
    m_Impl->caFile = dir + "/server.crt";
    if (!certificate->WriteFiles(m_Impl->caFile, dir + "/server.key", &error)) {
        throw std::runtime_error("test server certificate files: " + error);
    }
    m_Impl->sslContext.use_certificate_chain(asio::buffer(certificate->CertificatePem()));
    m_Impl->sslContext.use_private_key(asio::buffer(certificate->PrivateKeyPem()), ssl::context::pem);
}

TestWebSocketServer::~TestWebSocketServer() {
    if (m_Impl->started) {
        // Posted so that the acceptor is closed on the worker thread, which is the one using it.
        asio::post(m_Impl->ioc, [impl = m_Impl.get()] {
            error_code ignored;
            impl->acceptor.close(ignored);
            // Without the stop, a waiting Read or a held upgrade would keep run from returning and
            // the join below would block.
            impl->ioc.stop();
        });
        // The worker uses a raw pointer to Impl, so it has to end before m_Impl is destroyed.
        m_Impl->worker.join();
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_Impl->caDir, ignored);
}

// The fixed-reply form of ExpectAndRespond: the responder ignores the received text and returns
// the same list each time.
TestWebSocketServer& TestWebSocketServer::Expect(std::string description, Predicate predicate, std::vector<std::string> replies) {
    return ExpectAndRespond(std::move(description), std::move(predicate),
                            [replies = std::move(replies)](const std::string&) { return replies; });
}

TestWebSocketServer& TestWebSocketServer::ExpectAndRespond(std::string description, Predicate predicate, Responder responder) {
    Step step;
    step.kind = Step::Kind::Expect;
    step.description = std::move(description);
    step.predicate = std::move(predicate);
    step.responder = std::move(responder);
    // The worker may be copying the script for a new connection at this moment, so the builder
    // calls lock even though they usually come before Start.
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->script.push_back(std::move(step));
    return *this;
}

TestWebSocketServer& TestWebSocketServer::ExpectCmd(const std::string& cmd, std::vector<std::string> replies) {
    return Expect("cmd " + Quote(cmd), CmdIs(cmd), std::move(replies));
}

TestWebSocketServer& TestWebSocketServer::ExpectText(const std::string& text, std::vector<std::string> replies) {
    return Expect(Quote(text), TextIs(text), std::move(replies));
}

namespace {
Step Plain(Step::Kind kind, std::string text = {}, std::chrono::milliseconds pause = {}) {
    Step step;
    step.kind = kind;
    step.text = std::move(text);
    step.pause = pause;
    return step;
}
}  // namespace

TestWebSocketServer& TestWebSocketServer::Send(std::string text) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->script.push_back(Plain(Step::Kind::Send, std::move(text)));
    return *this;
}

TestWebSocketServer& TestWebSocketServer::Pause(std::chrono::milliseconds duration) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->script.push_back(Plain(Step::Kind::Pause, {}, duration));
    return *this;
}

TestWebSocketServer& TestWebSocketServer::Close() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->script.push_back(Plain(Step::Kind::Close));
    return *this;
}

TestWebSocketServer& TestWebSocketServer::Drop() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->script.push_back(Plain(Step::Kind::Drop));
    return *this;
}

// Parses without throwing: broken JSON, a value that is not an object, and a missing or non-string
// cmd simply do not match. CmdIs("buy_coin") accepts {"cmd":"buy_coin","product_id":"cs1"} but not
// {"cmd":1}.
TestWebSocketServer::Predicate TestWebSocketServer::CmdIs(const std::string& cmd) {
    return [cmd](const std::string& text) {
        error_code ec;
        boost::json::value value = boost::json::parse(text, ec);
        if (ec || !value.is_object()) return false;
        const boost::json::value* member = value.as_object().if_contains("cmd");
        return member && member->is_string() && member->as_string() == cmd;
    };
}

// Compares the exact text, so different spacing or key order in equal JSON does not match.
TestWebSocketServer::Predicate TestWebSocketServer::TextIs(const std::string& text) {
    return [text](const std::string& received) { return received == text; };
}

void TestWebSocketServer::Start() {
    if (m_Impl->started) return;
    // Port 0 lets the system pick a free port, which is read back after listen; servers in
    // parallel tests therefore do not collide.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_Impl->acceptor.open(endpoint.protocol());
    m_Impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    m_Impl->acceptor.bind(endpoint);
    m_Impl->acceptor.listen();
    m_Impl->port = m_Impl->acceptor.local_endpoint().port();
    // Spawned before the thread starts, so that run finds work and does not return at once. As the
    // port is already listening, a client may connect as soon as Start returns.
    asio::co_spawn(m_Impl->ioc, m_Impl->AcceptLoop(), asio::detached);
    m_Impl->started = true;
    m_Impl->worker = std::thread([impl = m_Impl.get()] { impl->ioc.run(); });
}

unsigned short TestWebSocketServer::Port() const { return m_Impl->port; }

// Needs Start first, since the port is 0 until then. The path is appended as given and must bring
// its own leading slash.
std::string TestWebSocketServer::Address(const std::string& host, const std::string& path) const {
    return "wss://" + host + ":" + std::to_string(m_Impl->port) + path;
}

const std::string& TestWebSocketServer::CaFile() const { return m_Impl->caFile; }
const std::string& TestWebSocketServer::CertificatePem() const { return m_Impl->certificatePem; }

std::vector<std::string> TestWebSocketServer::Received() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->received;
}

std::vector<std::string> TestWebSocketServer::Mismatches() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->mismatches;
}

std::vector<std::string> TestWebSocketServer::Events() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->events;
}

std::size_t TestWebSocketServer::ConnectionsAccepted() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->accepted;
}

std::size_t TestWebSocketServer::HandshakeFailures() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->handshakeFailures;
}

std::size_t TestWebSocketServer::ScriptsFinished() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->scriptsFinished;
}

// Reads the fields directly under a single lock, so the three lists belong to the same moment;
// calling the getters here would lock the mutex a second time.
std::string TestWebSocketServer::Report() const {
    std::lock_guard lock(m_Impl->mutex);
    std::string text = "test server on port " + std::to_string(m_Impl->port) + "\n";
    for (const std::string& line : m_Impl->events) text += "  event: " + line + "\n";
    for (const std::string& line : m_Impl->received) text += "  received: " + line + "\n";
    for (const std::string& line : m_Impl->mismatches) text += "  MISMATCH: " + line + "\n";
    return text;
}

bool TestWebSocketServer::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Called without the lock, because conditions such as ScriptsFinished take it themselves.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::unique_lock lock(m_Impl->mutex);
        // A change that lands between the test and this wait is not signalled again; the 5 ms
        // limit makes sure it is still noticed soon.
        m_Impl->changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

// A script that ended in a mismatch is not counted, so the wait then lasts until the timeout;
// Report tells what went wrong.
bool TestWebSocketServer::WaitForScripts(std::size_t count, std::chrono::milliseconds timeout) const {
    return WaitFor([&] { return ScriptsFinished() >= count; }, timeout);
}

// Counts texts over all connections together, not per connection.
bool TestWebSocketServer::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    return WaitFor([&] { return Received().size() >= count; }, timeout);
}

}  // namespace VelmorTest
