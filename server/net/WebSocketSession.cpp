#include <utility>   // before Asio, for older Boost

#include "server/net/WebSocketSession.h"

#include "server/dispatch/ServerCore.h"
#include "server/net/ClientSessions.h"

#include "engine/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

namespace VelmorServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// Messages above the configured size are read and thrown away; this much in one message ends
// the connection.
constexpr std::size_t HARD_MESSAGE_LIMIT = 16 * 1024 * 1024;
constexpr std::size_t READ_CHUNK = 4 * 1024;
// A client that does not read its messages is cut off rather than buffered without end.
constexpr std::size_t MAX_OUTBOX_BYTES = 8 * 1024 * 1024;
constexpr auto AS_TUPLE = asio::as_tuple(asio::use_awaitable);

}  // namespace

WebSocketSession::WebSocketSession(TlsStream tls, std::string address, ClientSessions& owner)
    : m_Owner(owner), m_Address(std::move(address)), m_Ws(std::move(tls)), m_Wake(m_Ws.get_executor()) {}

WebSocketSession::~WebSocketSession() = default;

asio::awaitable<void> WebSocketSession::Run(http::request<http::empty_body> request) {
    auto self = shared_from_this();
    beast::get_lowest_layer(m_Ws).expires_never();
    m_Ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    m_Ws.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "velmor-server"); }));
    m_Ws.read_message_max(HARD_MESSAGE_LIMIT);
    auto [acceptError] = co_await m_Ws.async_accept(request, AS_TUPLE);
    if (acceptError) {
        Engine::Log::Debug("WebSocket upgrade from " + m_Address + " failed: " + acceptError.message());
        co_return;
    }
    m_Ws.text(true);
    ServerCore& core = m_Owner.Core();
    const auto connection = core.Open(weak_from_this(), m_Address);
    asio::co_spawn(m_Wake.get_executor(), WriteLoop(), asio::detached);

    const std::size_t limit = m_Owner.Config().maxMessageBytes;
    beast::flat_buffer buffer;
    bool oversized = false;
    while (!m_Aborted) {
        auto [readError, bytes] = co_await m_Ws.async_read_some(buffer, READ_CHUNK, AS_TUPLE);
        if (readError) {
            if (readError != websocket::error::closed)
                Engine::Log::Info("connection " + std::to_string(connection->Id()) + " ended: " + readError.message());
            break;
        }
        if (buffer.size() > limit) {
            oversized = true;
            buffer.clear();
        }
        if (!m_Ws.is_message_done()) continue;
        if (oversized)
            Engine::Log::Warning("dropped a message above " + std::to_string(limit) + " bytes from connection " +
                                 std::to_string(connection->Id()));
        else if (!m_Ws.got_text())
            Engine::Log::Warning("dropped a binary message from connection " + std::to_string(connection->Id()));
        else if (!m_Closing)
            core.Receive(*connection, std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()));
        buffer.clear();
        if (buffer.capacity() > READ_CHUNK) buffer.shrink_to_fit();   // idle connections stay small
        oversized = false;
    }
    m_Closed = true;
    m_Wake.cancel();
    // Also after Abort(): a client cut off for reading too slowly leaves its room like any other.
    core.Closed(*connection);
}

void WebSocketSession::SendText(std::string text) {
    if (m_Closing || m_Closed) return;
    m_OutboxBytes += text.size();
    m_Outbox.push_back(std::move(text));
    if (m_OutboxBytes > MAX_OUTBOX_BYTES) {
        Engine::Log::Warning("client " + m_Address + " reads too slowly; connection closed");
        Abort();
        return;
    }
    m_Wake.cancel();
}

void WebSocketSession::Close() {
    m_Closing = true;
    m_Wake.cancel();
}

void WebSocketSession::Abort() {
    m_Aborted = true;
    m_Closed = true;
    boost::system::error_code ec;
    beast::get_lowest_layer(m_Ws).socket().close(ec);
    m_Wake.cancel();
}

asio::awaitable<void> WebSocketSession::WriteLoop() {
    auto self = shared_from_this();
    while (!m_Closed) {
        if (m_Outbox.empty()) {
            if (m_Closing) {
                co_await m_Ws.async_close(websocket::close_code::normal, AS_TUPLE);
                break;
            }
            m_Wake.expires_at(asio::steady_timer::time_point::max());
            co_await m_Wake.async_wait(AS_TUPLE);
            continue;
        }
        std::string text = std::move(m_Outbox.front());
        m_Outbox.pop_front();
        m_OutboxBytes -= text.size();
        auto [ec, n] = co_await m_Ws.async_write(asio::buffer(text), AS_TUPLE);
        if (ec) break;
    }
}

}  // namespace VelmorServer
