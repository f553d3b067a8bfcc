/*
 * Opens a TLS WebSocket connection and sends and receives messages over it as coroutines. Open has
 * to finish first, as it also consumes the server's greeting. Ask and Exchange each pair one write
 * with one read and do not match reply to request, so a message left unread after Send is what
 * they get next. Close goes through the WebSocket closing handshake, while Abort just drops the
 * socket.
 */
#include "LoadClient.h"

#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>

#include <stdexcept>

namespace VelmorLoad {

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {
boost::json::object ReadObject(const beast::flat_buffer& buffer) {
    auto value = boost::json::parse(beast::buffers_to_string(buffer.data()));
    if (!value.is_object()) throw std::runtime_error("not an object");
    return std::move(value.as_object());
}
}  // namespace

LoadClient::LoadClient(const asio::any_io_executor& executor, asio::ssl::context& tls) : m_Ws(executor, tls) {}

asio::awaitable<void> LoadClient::Open(asio::ip::tcp::endpoint endpoint, int receiveBuffer) {
    auto& tcp = beast::get_lowest_layer(m_Ws);
    if (receiveBuffer > 0) {
        // The size has to be set before connecting, because TCP settles its window scaling in the
        // handshake; hence the socket is opened by hand.
        tcp.socket().open(endpoint.protocol());
        tcp.socket().set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    }
    tcp.expires_after(std::chrono::seconds(10));
    co_await tcp.async_connect(endpoint, asio::use_awaitable);
    static char name[] = "localhost";
    SSL_ctrl(m_Ws.next_layer().native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, name);
    m_Ws.next_layer().set_verify_callback(asio::ssl::host_name_verification("localhost"));
    co_await m_Ws.next_layer().async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    // The ten seconds cover connecting and the TLS handshake. The WebSocket stream then keeps its
    // own timeouts, and the two timers must not run together.
    tcp.expires_never();
    m_Ws.set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
    co_await m_Ws.async_handshake("localhost", "/", asio::use_awaitable);
    beast::flat_buffer buffer;
    co_await m_Ws.async_read(buffer, asio::use_awaitable);
    if (ReadObject(buffer).at("cmd").as_string() != "connected") throw std::runtime_error("no greeting");
}

asio::awaitable<boost::json::object> LoadClient::Ask(const boost::json::object& request) {
    const std::string text = boost::json::serialize(request);
    co_await m_Ws.async_write(asio::buffer(text), asio::use_awaitable);
    beast::flat_buffer buffer;
    co_await m_Ws.async_read(buffer, asio::use_awaitable);
    co_return ReadObject(buffer);
}

asio::awaitable<void> LoadClient::Exchange(const std::string& text) {
    co_await m_Ws.async_write(asio::buffer(text), asio::use_awaitable);
    // Reads append to the buffer, so the previous message is dropped first; its memory is kept for
    // reuse.
    m_Buffer.clear();
    co_await m_Ws.async_read(m_Buffer, asio::use_awaitable);
}

asio::awaitable<void> LoadClient::Send(const std::string& text) {
    co_await m_Ws.async_write(asio::buffer(text), asio::use_awaitable);
}

void LoadClient::Abort() {
    beast::error_code ec;
    beast::get_lowest_layer(m_Ws).socket().close(ec);
}

asio::awaitable<void> LoadClient::Close() {
    co_await m_Ws.async_close(beast::websocket::close_code::normal, asio::use_awaitable);
}

}  // namespace VelmorLoad
