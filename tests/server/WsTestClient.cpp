/*
 * Gives tests a blocking WebSocket client over TLS, and a one-shot HTTPS request, on top of
 * Boost.Beast. The constructor connects and shakes hands on the caller's thread, then starts a
 * thread that reads messages into a queue. The waiting methods take from or watch that queue under
 * a mutex, woken by a condition variable. Writes are posted to the same thread and the caller
 * waits for their result, so after construction the stream is used on that one thread only.
 */
#include <utility>

#include "server/WsTestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>

#include <future>
#include <stdexcept>

namespace VelmorServerTest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

asio::ssl::context ClientContext(const std::filesystem::path& caFile) {
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(caFile.string());
    // An OpenSSL client does not verify the peer by default, so without this the loaded
    // certificate file would have no effect.
    tls.set_verify_mode(asio::ssl::verify_peer);
    return tls;
}

// SNI: the macro SSL_set_tlsext_host_name hides a C cast, so its call is spelt out.
void SetServerName(SSL* ssl) {
    // SSL_ctrl takes a pointer to non-const data, hence a writable array instead of a literal.
    static char name[] = "localhost";
    SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, name);
}

}  // namespace

// The queue and the closed flag are shared between the io thread and the test's thread and are
// touched only under the mutex. The stream and its read buffer belong to the io thread once it
// runs.
struct WsTestClient::Impl {
    // How long a write may take before the test is told so (a server that stopped reading).
    static constexpr std::chrono::seconds WRITE_BOUND{10};

    asio::io_context io;
    // Keeps the io thread alive after the read loop ends, so a write after the server closed the
    // connection still runs (and fails at once) instead of waiting for a thread that is gone.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    // The stream is built from io and tls, so both are declared before it and destroyed after it.
    asio::ssl::context tls;
    websocket::stream<beast::ssl_stream<tcp::socket>> ws;
    beast::flat_buffer buffer;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> received;
    bool closed = false;

    explicit Impl(const std::filesystem::path& caFile) : tls(ClientContext(caFile)), ws(io, tls) {}

    // One read is pending at a time, and its handler starts the next. Any error, a normal close
    // included, ends the loop for good and marks the connection closed.
    void ReadLoop() {
        ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
            std::lock_guard lock(mutex);
            if (ec) {
                closed = true;
                changed.notify_all();
                return;
            }
            received.push_back(beast::buffers_to_string(buffer.data()));
            // Beast appends to the buffer, so without this the next message would arrive glued to
            // the last one.
            buffer.consume(buffer.size());
            changed.notify_all();
            // Calling this with the mutex held cannot deadlock, as Asio never runs the handler
            // from inside async_read itself.
            ReadLoop();
        });
    }

    // Asynchronous on the io thread, so reading goes on while a write waits for the server.
    bool Write(std::string text, bool binary) {
        {
            std::lock_guard lock(mutex);
            if (closed) return false;
        }
        // The text and the promise are shared because the write may still be pending when the wait
        // below gives up and this function throws.
        auto message = std::make_shared<std::string>(std::move(text));
        auto done = std::make_shared<std::promise<bool>>();
        auto written = done->get_future();
        // The stream is not thread-safe, so the write is started on the thread that also reads.
        asio::post(io, [this, message, done, binary] {
            ws.binary(binary);
            ws.async_write(asio::buffer(*message),
                           [message, done](beast::error_code ec, std::size_t) { done->set_value(!ec); });
        });
        if (written.wait_for(WRITE_BOUND) != std::future_status::ready)
            throw std::runtime_error("a write to the server did not finish within 10 s");
        return written.get();
    }
};

// Every step up to the WebSocket handshake blocks, and a failure throws before the thread is
// started.
WsTestClient::WsTestClient(std::uint16_t port, const std::filesystem::path& caFile)
    : m_Impl(std::make_unique<Impl>(caFile)) {
    auto& ws = m_Impl->ws;
    beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    SetServerName(ws.next_layer().native_handle());
    ws.next_layer().set_verify_callback(asio::ssl::host_name_verification("localhost"));
    ws.next_layer().handshake(asio::ssl::stream_base::client);
    ws.handshake("localhost", "/");
    m_Impl->ReadLoop();
    m_Impl->thread = std::thread([this] { m_Impl->io.run(); });
}

WsTestClient::~WsTestClient() {
    // The socket is closed on the io thread because a read is normally pending there. The join
    // below keeps the object alive until this has run.
    asio::post(m_Impl->io, [this] {
        beast::error_code ec;
        beast::get_lowest_layer(m_Impl->ws).close(ec);
        m_Impl->work.reset();   // the aborted read and write finish, then the thread ends
    });
    m_Impl->thread.join();
}

bool WsTestClient::Send(const boost::json::object& message) { return m_Impl->Write(boost::json::serialize(message), false); }
bool WsTestClient::SendText(std::string text) { return m_Impl->Write(std::move(text), false); }
bool WsTestClient::SendBinary(std::string bytes) { return m_Impl->Write(std::move(bytes), true); }

// Returns nothing on a timeout, or when the connection is closed and the queue is empty. Messages
// that arrived before the close are still handed out first.
std::optional<boost::json::object> WsTestClient::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Impl->mutex);
    m_Impl->changed.wait_for(lock, timeout, [&] { return !m_Impl->received.empty() || m_Impl->closed; });
    if (m_Impl->received.empty()) return std::nullopt;
    const std::string text = std::move(m_Impl->received.front());
    m_Impl->received.pop_front();
    // The lock is released before parsing so that the io thread can go on queueing.
    lock.unlock();
    auto value = boost::json::parse(text);
    if (!value.is_object()) throw std::runtime_error("server sent a non-object: " + text);
    return std::move(value.as_object());
}

// Strict about order: the very next message must carry this cmd, otherwise it throws and that
// message is gone from the queue.
boost::json::object WsTestClient::Expect(std::string_view cmd, std::chrono::milliseconds timeout) {
    auto message = Next(timeout);
    if (!message) throw std::runtime_error("expected " + std::string(cmd) + ", got nothing");
    const auto* got = message->if_contains("cmd");
    if (got == nullptr || !got->is_string() || got->as_string() != cmd)
        throw std::runtime_error("expected " + std::string(cmd) + ", got " + boost::json::serialize(*message));
    return std::move(*message);
}

boost::json::object WsTestClient::SkipTo(std::string_view cmd, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The timeout covers the whole search: of 2000 ms, 1500 spent on other messages leave 500.
        // The minimum of 1 ms keeps the wait from being zero or negative when the time is up.
        auto message = Next(std::max(left, std::chrono::milliseconds(1)));
        if (!message) throw std::runtime_error("no " + std::string(cmd) + " arrived");
        const auto* got = message->if_contains("cmd");
        if (got != nullptr && got->is_string() && got->as_string() == cmd) return std::move(*message);
    }
}

// Returns early as soon as a message is queued and leaves it there for the next Expect. A message
// left unread from before also counts, while a closed connection with an empty queue counts as
// silent.
bool WsTestClient::Silent(std::chrono::milliseconds quiet) {
    std::unique_lock lock(m_Impl->mutex);
    m_Impl->changed.wait_for(lock, quiet, [&] { return !m_Impl->received.empty(); });
    return m_Impl->received.empty();
}

// Waits for the flag alone, so messages still in the queue do not matter and can be read
// afterwards.
bool WsTestClient::WaitClosed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Impl->mutex);
    return m_Impl->changed.wait_for(lock, timeout, [&] { return m_Impl->closed; });
}

HttpAnswer HttpsRequest(std::uint16_t port, const std::filesystem::path& caFile, const std::string& target,
                        const std::string& method) {
    asio::io_context io;
    auto tls = ClientContext(caFile);
    beast::ssl_stream<tcp::socket> stream(io, tls);
    beast::get_lowest_layer(stream).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    SetServerName(stream.native_handle());
    stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
    stream.handshake(asio::ssl::stream_base::client);
    // Beast writes the HTTP version as a number, so 11 means HTTP/1.1.
    http::request<http::empty_body> request{http::string_to_verb(method), target, 11};
    request.set(http::field::host, "localhost");
    request.keep_alive(false);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // An answer to HEAD may state a content length but has no body, so without this the parser
    // would wait for bytes that never come.
    parser.skip(method == "HEAD");
    http::read(stream, buffer, parser);
    const auto& response = parser.get();
    HttpAnswer answer;
    answer.status = static_cast<int>(response.result_int());
    answer.body = response.body();
    if (auto it = response.find(http::field::content_length); it != response.end())
        answer.contentLength = std::string(it->value());
    beast::error_code ec;
    // The answer is already copied, so an error while closing TLS is ignored.
    stream.shutdown(ec);
    return answer;
}

std::string Describe(const boost::json::object& message) { return boost::json::serialize(message); }

}  // namespace VelmorServerTest
