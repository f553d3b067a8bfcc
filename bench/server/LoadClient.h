#pragma once
// One TLS WebSocket connection of the load run, in coroutine form.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <boost/json/object.hpp>

#include <string>

namespace VelmorLoad {

class LoadClient {
public:
    LoadClient(const boost::asio::any_io_executor& executor, boost::asio::ssl::context& tls);

    // Connects, upgrades and reads the greeting; throws on failure or after 10 s. A non-zero
    // `receiveBuffer` makes the socket's receive buffer that small (a client that reads slowly).
    boost::asio::awaitable<void> Open(boost::asio::ip::tcp::endpoint endpoint, int receiveBuffer = 0);
    // Sends one text message without reading anything.
    boost::asio::awaitable<void> Send(const std::string& text);
    // Sends one request and returns the next message.
    boost::asio::awaitable<boost::json::object> Ask(const boost::json::object& request);
    // Sends one text message and reads the next message without parsing it (the throughput runs,
    // where the load tool's own work should stay small).
    boost::asio::awaitable<void> Exchange(const std::string& text);
    boost::asio::awaitable<void> Close();
    // Closes the socket at once (on the client's own executor).
    void Abort();

private:
    boost::beast::flat_buffer m_Buffer;
    boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>> m_Ws;
};

}  // namespace VelmorLoad
