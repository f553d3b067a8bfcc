/*
 * Drives a connection from accept to its end or its hand-over, as one coroutine with a timer
 * beside it. Run calls ServeHttp, which waits for a first byte, does the TLS handshake and answers
 * requests through ServeFile until an upgrade request comes back to Run. The socket moves along
 * the way, from m_Socket into m_Tls and then into m_WebSocket, and Abort closes whichever holds it
 * at that moment. Deadline re-arms the one timer before the slow steps, and m_Aborted tells a
 * resumed coroutine to go no further.
 */
#include <utility>   // before Asio, for older Boost

#include "server/net/ClientSession.h"

#include "server/core/Printable.h"
#include "server/net/BundleFiles.h"
#include "server/net/ClientSessions.h"
#include "server/net/WebSocketSession.h"

#include "engine/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <chrono>

namespace VelmorServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr auto HANDSHAKE_TIMEOUT = std::chrono::seconds(10);
constexpr auto HTTP_TIMEOUT = std::chrono::seconds(30);
constexpr std::size_t MAX_HTTP_REQUESTS = 100;
constexpr std::size_t HTTP_HEADER_LIMIT = 8 * 1024;
constexpr auto AS_TUPLE = asio::as_tuple(asio::use_awaitable);

}  // namespace

// The timer takes its executor from m_Socket, since the parameter has been moved from by then;
// this relies on m_Socket being declared before m_Timer.
ClientSession::ClientSession(tcp::socket socket, std::string address, ClientSessions& owner)
    : m_Owner(owner), m_Address(std::move(address)), m_Socket(std::move(socket)), m_Timer(m_Socket.get_executor()) {}

// The owner files sessions under their raw pointer, so the entry has to go before this address can
// be reused by a new session.
ClientSession::~ClientSession() { m_Owner.Forget(this, m_Address); }

std::size_t ClientSession::OutboxBytes() const { return m_WebSocket ? m_WebSocket->OutboxBytes() : 0; }

// Re-arming cancels the earlier wait, whose handler then sees an error code and does nothing. The
// handler holds a weak pointer, so a pending timer does not keep a finished session alive.
void ClientSession::Deadline(std::chrono::steady_clock::duration timeout) {
    m_Timer.expires_after(timeout);
    m_Timer.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
        if (auto session = weak.lock(); session && !ec) session->Abort();
    });
}

asio::awaitable<void> ClientSession::Run() {
    // Keeps the session alive while the coroutine is suspended; the WebSocket's coroutine is given
    // this reference next.
    auto self = shared_from_this();
    auto upgrade = co_await ServeHttp();
    m_Timer.cancel();
    if (!upgrade || m_Aborted) co_return;
    // The WebSocket runs as its own coroutine, holding this session; this one ends here, and
    // with it every buffer of the HTTP exchange.
    m_WebSocket = std::make_shared<WebSocketSession>(std::move(*m_Tls), m_Address, m_Owner);
    m_Tls.reset();
    asio::co_spawn(m_WebSocket->GetExecutor(), m_WebSocket->Run(std::move(*upgrade), self), asio::detached);
}

asio::awaitable<std::optional<ClientSession::Request>> ClientSession::ServeHttp() {
    // TLS and the first request (for a game client, the upgrade) are due by the handshake deadline.
    const auto accepted = std::chrono::steady_clock::now();
    const auto handshakeDeadline = m_Owner.Config().handshakeDeadline;
    // Until the first byte arrives the connection holds only its socket and the timer.
    Deadline(std::min<std::chrono::steady_clock::duration>(HANDSHAKE_TIMEOUT, handshakeDeadline));
    // Waits for readability without taking any bytes, so the handshake still finds the client's
    // first ones in the socket.
    auto [waitError] = co_await m_Socket.async_wait(tcp::socket::wait_read, AS_TUPLE);
    if (waitError || m_Aborted) co_return std::nullopt;
    m_Spoken = true;
    m_Tls.emplace(std::move(m_Socket), m_Owner.Tls().native_handle());
    auto [handshakeError] = co_await m_Tls->async_handshake(AS_TUPLE);
    if (handshakeError) {
        Engine::Log::Debug("TLS handshake with " + m_Address + " failed: " + handshakeError.message());
        co_return std::nullopt;
    }
    // Lives across the requests: bytes read past the end of one request are the start of the next.
    beast::flat_buffer buffer;
    for (std::size_t served = 0; served < MAX_HTTP_REQUESTS && !m_Aborted; ++served) {
        http::request_parser<http::empty_body> parser;
        parser.header_limit(HTTP_HEADER_LIMIT);
        // The first request gets what is left of the handshake time. With a handshakeDeadline of
        // 15 s and 4 s already spent, that is min(30, 11) = 11 s; later requests get 30 s of their
        // own.
        Deadline(served > 0 ? HTTP_TIMEOUT
                            : std::min<std::chrono::steady_clock::duration>(
                                  HTTP_TIMEOUT, accepted + handshakeDeadline - std::chrono::steady_clock::now()));
        auto [readError, bytes] = co_await http::async_read(*m_Tls, buffer, parser, AS_TUPLE);
        if (readError) {
            if (readError != http::error::end_of_stream)
                Engine::Log::Debug("HTTP request from " + m_Address + " dropped: " + readError.message());
            break;
        }
        auto request = parser.release();
        if (beast::websocket::is_upgrade(request)) co_return std::move(request);
        if (!co_await ServeFile(request)) break;
    }
    if (m_Tls && !m_Aborted) {
        Deadline(HANDSHAKE_TIMEOUT);
        co_await m_Tls->async_shutdown(AS_TUPLE);
    }
    co_return std::nullopt;
}

// Closing the socket makes the pending operation fail, which resumes the coroutine; the flag is
// what then stops it from going on to another request or to the WebSocket.
void ClientSession::Abort() {
    m_Aborted = true;
    boost::system::error_code ec;
    if (m_WebSocket)
        m_WebSocket->Abort();
    else if (m_Tls)
        m_Tls->next_layer().close(ec);
    else
        m_Socket.close(ec);
}

asio::awaitable<bool> ClientSession::ServeFile(const Request& request) {
    const bool head = request.method() == http::verb::head;
    const std::string target(request.target());
    if (request.method() != http::verb::get && !head) {
        http::response<http::string_body> refused{http::status::method_not_allowed, request.version()};
        refused.set(http::field::allow, "GET, HEAD");
        refused.keep_alive(false);
        refused.prepare_payload();
        co_await http::async_write(*m_Tls, refused, AS_TUPLE);
        co_return false;
    }
    const auto file = m_Owner.Bundles().Resolve(target);
    http::file_body::value_type body;
    beast::error_code openError;
    // The file is opened before a status is chosen, so one that resolves but cannot be opened
    // still gets a 404.
    if (file) body.open(file->c_str(), beast::file_mode::scan, openError);
    if (!file || openError) {
        Engine::Log::Info("HTTP " + Printable(target, 120) + " from " + m_Address + ": 404");
        http::response<http::string_body> missing{http::status::not_found, request.version()};
        missing.set(http::field::content_type, "text/plain; charset=utf-8");
        missing.keep_alive(request.keep_alive());
        missing.body() = "not found\n";
        missing.prepare_payload();
        auto [ec, n] = co_await http::async_write(*m_Tls, missing, AS_TUPLE);
        co_return !ec && request.keep_alive();
    }
    // Taken now because body is moved into the response below.
    const auto size = body.size();
    Engine::Log::Info("HTTP " + Printable(target, 120) + " from " + m_Address + ": 200, " + std::to_string(size) +
                      " bytes");
    if (head) {
        http::response<http::empty_body> answer{http::status::ok, request.version()};
        answer.set(http::field::content_type, BundleFiles::ContentType(*file));
        answer.content_length(size);
        answer.keep_alive(request.keep_alive());
        // Sends the header alone: for a 5000-byte file, HEAD announces a Content-Length of 5000
        // and no body follows.
        http::response_serializer<http::empty_body> serializer(answer);
        auto [ec, n] = co_await http::async_write_header(*m_Tls, serializer, AS_TUPLE);
        co_return !ec && request.keep_alive();
    }
    http::response<http::file_body> answer{std::piecewise_construct, std::make_tuple(std::move(body)),
                                           std::make_tuple(http::status::ok, request.version())};
    answer.set(http::field::content_type, BundleFiles::ContentType(*file));
    answer.content_length(size);
    answer.keep_alive(request.keep_alive());
    auto [ec, n] = co_await http::async_write(*m_Tls, answer, AS_TUPLE);
    co_return !ec && request.keep_alive();
}

}  // namespace VelmorServer
