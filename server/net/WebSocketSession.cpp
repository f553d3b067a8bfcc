#include <utility>   // before Asio, for older Boost

#include "server/net/WebSocketSession.h"

#include "server/dispatch/ServerCore.h"
#include "server/net/ClientSessions.h"

#include "engine/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <tuple>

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
constexpr auto AS_TUPLE = asio::as_tuple(asio::use_awaitable);

// A heap block as the allocator hands it out for `bytes`: a header word, rounded up to 16 bytes,
// 32 at the least.
constexpr std::size_t HeapBlock(std::size_t bytes) { return std::max<std::size_t>(32, (bytes + sizeof(std::size_t) + 15) / 16 * 16); }

// What make_shared allocates for a string: the string with the reference counts beside it.
constexpr std::size_t SHARED_TEXT_BLOCK = HeapBlock(sizeof(std::string) + 2 * sizeof(void*));

}  // namespace

std::size_t WebSocketSession::QueuedCost(const std::string& text) {
    static const std::size_t inPlace = std::string().capacity();   // characters kept inside the string itself
    const std::size_t characters = text.capacity() > inPlace ? HeapBlock(text.capacity() + 1) : 0;
    return characters + SHARED_TEXT_BLOCK + sizeof(SharedText);
}

WebSocketSession::WebSocketSession(TlsStream tls, std::string address, ClientSessions& owner)
    : m_Owner(owner), m_Address(std::move(address)), m_Ws(std::move(tls)), m_Deadline(m_Ws.get_executor()) {}

WebSocketSession::~WebSocketSession() { m_Owner.Unqueued(m_OutboxBytes); }

asio::awaitable<void> WebSocketSession::Run(http::request<http::empty_body> request,
                                            [[maybe_unused]] std::shared_ptr<void> owner) {   // held by the frame
    auto self = shared_from_this();
    m_Ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    m_Ws.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "velmor-server"); }));
    m_Ws.read_message_max(HARD_MESSAGE_LIMIT);
    boost::system::error_code acceptError;
    {
        // The upgrade request is gone once answered.
        const auto upgrade = std::move(request);
        std::tie(acceptError) = co_await m_Ws.async_accept(upgrade, AS_TUPLE);
    }
    if (acceptError) {
        Engine::Log::Debug("WebSocket upgrade from " + m_Address + " failed: " + acceptError.message());
        co_return;
    }
    m_Ws.text(true);
    m_Open = true;
    // What the logic answers to the messages read in one go leaves together, once the reader has
    // used up what came and turns to the socket again.
    m_Ws.next_layer().SetBeforeSocketRead([this] {
        m_ReaderBusy = false;
        Write();
    });
    ServerCore& core = m_Owner.Core();
    const auto connection = core.Open(weak_from_this(), m_Address);
    StartSignInDeadline(connection);

    const std::size_t limit = m_Owner.Config().maxMessageBytes;
    beast::flat_buffer buffer;
    bool oversized = false;
    while (!m_Closed) {
        auto [readError, bytes] = co_await m_Ws.async_read_some(buffer, READ_CHUNK, AS_TUPLE);
        if (readError) {
            if (readError != websocket::error::closed && !m_Closed)
                Engine::Log::Info("connection " + std::to_string(connection->Id()) + " ended: " + readError.message());
            break;
        }
        m_ReaderBusy = true;
        if (buffer.size() > limit) {
            oversized = true;
            buffer.clear();
        }
        if (!m_Ws.is_message_done()) continue;
        if (oversized)
            core.Unreadable(*connection, "above " + std::to_string(limit) + " bytes");
        else if (!m_Ws.got_text())
            core.Unreadable(*connection, "binary");
        else if (!m_Closing)
            core.Receive(*connection, std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()));
        buffer.clear();
        if (buffer.capacity() > READ_CHUNK) buffer.shrink_to_fit();   // idle connections stay small
        oversized = false;
    }
    Abort();
    // Also after Abort(): a client cut off for reading too slowly leaves its room like any other.
    core.Closed(*connection);
}

void WebSocketSession::StartSignInDeadline(const std::shared_ptr<Connection>& connection) {
    m_Deadline.expires_after(m_Owner.Config().signInWait);
    m_Deadline.async_wait([self = shared_from_this(), weak = std::weak_ptr<Connection>(connection)](
                              const boost::system::error_code& ec) {
        const auto c = weak.lock();
        if (ec || self->m_Closed || !c || c->SignedIn()) return;
        Engine::Log::Info("connection " + std::to_string(c->Id()) + " (" + self->m_Address +
                          ") did not sign in in time; closed");
        self->Abort();
    });
}

void WebSocketSession::SendShared(SharedText text) {
    if (m_Closing || m_Closed) return;
    const std::size_t cost = QueuedCost(*text);
    m_OutboxBytes += cost;
    m_Owner.Queued(cost);
    m_Outbox.push_back(std::move(text));
    if (m_OutboxBytes > m_Owner.Config().maxOutboxBytes) {
        m_Owner.RefusalLog().Warning("client " + m_Address + " reads too slowly (" + std::to_string(m_OutboxBytes) +
                                     " bytes waiting); connection closed");
        Abort();
        return;
    }
    Write();
    m_Owner.KeepWithinBudget();
}

void WebSocketSession::Close() {
    if (m_Closed) return;
    m_Closing = true;
    Write();
}

void WebSocketSession::Abort() {
    m_Closed = true;
    m_Owner.Unqueued(m_OutboxBytes);
    m_OutboxBytes = 0;
    m_Outbox.clear();
    boost::system::error_code ec;
    beast::get_lowest_layer(m_Ws).close(ec);
    m_Deadline.cancel();
}

void WebSocketSession::Write() {
    if (!m_Open || m_Writing || m_Closed || m_ReaderBusy) return;
    if (!m_Outbox.empty()) {
        m_Writing = true;
        // The handler holds the text too: Abort() may empty the queue while the write is under way.
        SharedText text = m_Outbox.front();
        // The messages queued behind this one leave in the same socket write as the last of them.
        m_Ws.next_layer().SetMoreToWrite(m_Outbox.size() > 1);
        m_Ws.async_write(asio::buffer(*text),
                         [self = shared_from_this(), text](const boost::system::error_code& ec, std::size_t) {
                             self->Written(ec);
                         });
    } else if (m_Closing) {
        m_Writing = true;
        m_Ws.next_layer().SetMoreToWrite(false);
        m_Ws.async_close(websocket::close_code::normal,
                         [self = shared_from_this()](const boost::system::error_code&) {});
    }
}

void WebSocketSession::Written(const boost::system::error_code& error) {
    m_Writing = false;
    if (m_Closed) return;
    const std::size_t cost = QueuedCost(*m_Outbox.front());
    m_Outbox.pop_front();
    m_OutboxBytes -= cost;
    m_Owner.Unqueued(cost);
    if (error) return;   // the reader sees the connection end
    Write();
}

}  // namespace VelmorServer
