#include <utility>   // before Asio, for older Boost

#include "server/net/ClientSessions.h"

#include "server/dispatch/ServerCore.h"
#include "server/net/BundleFiles.h"

#include "engine/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace VelmorServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using WsStream = websocket::stream<TlsStream>;

namespace {

constexpr auto HANDSHAKE_TIMEOUT = std::chrono::seconds(10);
constexpr auto HTTP_TIMEOUT = std::chrono::seconds(30);
constexpr std::size_t MAX_HTTP_REQUESTS = 100;
constexpr std::size_t HTTP_HEADER_LIMIT = 8 * 1024;
// Messages above the configured size are read and thrown away; this much in one message ends
// the connection.
constexpr std::size_t HARD_MESSAGE_LIMIT = 16 * 1024 * 1024;
constexpr std::size_t READ_CHUNK = 4 * 1024;
// A client that does not read its messages is cut off rather than buffered without end.
constexpr std::size_t MAX_OUTBOX_BYTES = 8 * 1024 * 1024;
constexpr auto AS_TUPLE = asio::as_tuple(asio::use_awaitable);

}  // namespace

class ClientSession final : public IClientLink, public std::enable_shared_from_this<ClientSession> {
public:
    ClientSession(tcp::socket socket, ClientSessions& owner)
        : m_Owner(owner), m_Wake(socket.get_executor()) {
        boost::system::error_code ec;
        const auto remote = socket.remote_endpoint(ec);
        m_Address = ec ? std::string("unknown") : remote.address().to_string();
        m_Tls.emplace(beast::tcp_stream(std::move(socket)), owner.Tls());
    }

    ~ClientSession() override { m_Owner.Forget(this); }

    asio::awaitable<void> Run() {
        auto self = shared_from_this();
        beast::get_lowest_layer(*m_Tls).expires_after(HANDSHAKE_TIMEOUT);
        auto [handshakeError] = co_await m_Tls->async_handshake(asio::ssl::stream_base::server, AS_TUPLE);
        if (handshakeError) {
            Engine::Log::Debug("TLS handshake with " + m_Address + " failed: " + handshakeError.message());
            co_return;
        }
        beast::flat_buffer buffer;
        for (std::size_t served = 0; served < MAX_HTTP_REQUESTS && !m_Aborted; ++served) {
            http::request_parser<http::empty_body> parser;
            parser.header_limit(HTTP_HEADER_LIMIT);
            beast::get_lowest_layer(*m_Tls).expires_after(HTTP_TIMEOUT);
            auto [readError, bytes] = co_await http::async_read(*m_Tls, buffer, parser, AS_TUPLE);
            if (readError) {
                if (readError != http::error::end_of_stream)
                    Engine::Log::Debug("HTTP request from " + m_Address + " dropped: " + readError.message());
                break;
            }
            auto request = parser.release();
            if (websocket::is_upgrade(request)) {
                co_await RunWebSocket(std::move(request));
                co_return;
            }
            if (!co_await ServeFile(request)) break;
        }
        if (m_Tls) {
            beast::get_lowest_layer(*m_Tls).expires_after(HANDSHAKE_TIMEOUT);
            co_await m_Tls->async_shutdown(AS_TUPLE);
        }
    }

    void SendText(std::string text) override {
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

    void Close() override {
        m_Closing = true;
        m_Wake.cancel();
    }

    // Ends the connection at once (server shutdown, a client that reads too slowly).
    void Abort() {
        m_Aborted = true;
        m_Closed = true;
        boost::system::error_code ec;
        if (m_Ws)
            beast::get_lowest_layer(*m_Ws).socket().close(ec);
        else if (m_Tls)
            beast::get_lowest_layer(*m_Tls).socket().close(ec);
        m_Wake.cancel();
    }

private:
    asio::awaitable<bool> ServeFile(const http::request<http::empty_body>& request) {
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
        const auto size = body.size();
        Engine::Log::Info("HTTP " + Printable(target, 120) + " from " + m_Address + ": 200, " + std::to_string(size) +
                          " bytes");
        if (head) {
            http::response<http::empty_body> answer{http::status::ok, request.version()};
            answer.set(http::field::content_type, BundleFiles::ContentType(*file));
            answer.content_length(size);
            answer.keep_alive(request.keep_alive());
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

    asio::awaitable<void> RunWebSocket(http::request<http::empty_body> request) {
        auto self = shared_from_this();
        m_Ws.emplace(std::move(*m_Tls));
        m_Tls.reset();
        beast::get_lowest_layer(*m_Ws).expires_never();
        m_Ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        m_Ws->set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(http::field::server, "velmor-server"); }));
        m_Ws->read_message_max(HARD_MESSAGE_LIMIT);
        auto [acceptError] = co_await m_Ws->async_accept(request, AS_TUPLE);
        if (acceptError) {
            Engine::Log::Debug("WebSocket upgrade from " + m_Address + " failed: " + acceptError.message());
            co_return;
        }
        m_Ws->text(true);
        ServerCore& core = m_Owner.Core();
        const auto connection = core.Open(weak_from_this(), m_Address);
        asio::co_spawn(m_Wake.get_executor(), WriteLoop(), asio::detached);

        const std::size_t limit = m_Owner.Config().maxMessageBytes;
        beast::flat_buffer buffer;
        bool oversized = false;
        while (!m_Aborted) {
            auto [readError, bytes] = co_await m_Ws->async_read_some(buffer, READ_CHUNK, AS_TUPLE);
            if (readError) {
                if (readError != websocket::error::closed)
                    Engine::Log::Info("connection " + std::to_string(connection->Id()) + " ended: " + readError.message());
                break;
            }
            if (buffer.size() > limit) {
                oversized = true;
                buffer.clear();
            }
            if (!m_Ws->is_message_done()) continue;
            if (oversized)
                Engine::Log::Warning("dropped a message above " + std::to_string(limit) + " bytes from connection " +
                                     std::to_string(connection->Id()));
            else if (!m_Ws->got_text())
                Engine::Log::Warning("dropped a binary message from connection " + std::to_string(connection->Id()));
            else if (!m_Closing)
                core.Receive(*connection,
                             std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()));
            buffer.clear();
            if (buffer.capacity() > READ_CHUNK) buffer.shrink_to_fit();   // idle connections stay small
            oversized = false;
        }
        m_Closed = true;
        m_Wake.cancel();
        // Also after Abort(): a client cut off for reading too slowly leaves its room like any other.
        core.Closed(*connection);
    }

    asio::awaitable<void> WriteLoop() {
        auto self = shared_from_this();
        while (!m_Closed) {
            if (m_Outbox.empty()) {
                if (m_Closing) {
                    co_await m_Ws->async_close(websocket::close_code::normal, AS_TUPLE);
                    break;
                }
                m_Wake.expires_at(asio::steady_timer::time_point::max());
                co_await m_Wake.async_wait(AS_TUPLE);
                continue;
            }
            std::string text = std::move(m_Outbox.front());
            m_Outbox.pop_front();
            m_OutboxBytes -= text.size();
            auto [ec, n] = co_await m_Ws->async_write(asio::buffer(text), AS_TUPLE);
            if (ec) break;
        }
    }

    ClientSessions& m_Owner;
    std::string m_Address;
    std::optional<TlsStream> m_Tls;
    std::optional<WsStream> m_Ws;
    asio::steady_timer m_Wake;
    std::deque<std::string> m_Outbox;
    std::size_t m_OutboxBytes = 0;
    bool m_Closing = false;
    bool m_Closed = false;
    bool m_Aborted = false;
};

ClientSessions::ClientSessions(ServerCore& core, const BundleFiles& bundles, asio::ssl::context& tls,
                               const ServerConfig& config)
    : m_Core(core), m_Bundles(bundles), m_Tls(tls), m_Config(config) {}

ClientSessions::~ClientSessions() = default;

void ClientSessions::Start(tcp::socket socket) {
    if (m_Sessions.size() >= MAX_SESSIONS) {
        Engine::Log::Warning("too many connections; a new one is refused");
        boost::system::error_code ec;
        socket.close(ec);
        return;
    }
    const auto executor = socket.get_executor();
    auto session = std::make_shared<ClientSession>(std::move(socket), *this);
    m_Sessions.emplace(session.get(), session);
    asio::co_spawn(executor, session->Run(), asio::detached);
}

void ClientSessions::CloseAll() {
    auto sessions = m_Sessions;
    for (auto& [raw, weak] : sessions)
        if (auto session = weak.lock()) session->Abort();
}

}  // namespace VelmorServer
