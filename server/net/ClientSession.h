#pragma once
// One accepted TCP connection: the TLS handshake, then HTTPS requests for bundle files until one
// of them asks for the WebSocket upgrade, which hands the stream to a `WebSocketSession`.
#include "server/net/TlsStream.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include <memory>
#include <optional>
#include <string>

namespace VelmorServer {

class ClientSessions;
class WebSocketSession;

class ClientSession final : public std::enable_shared_from_this<ClientSession> {
public:
    ClientSession(boost::asio::ip::tcp::socket socket, ClientSessions& owner);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    boost::asio::awaitable<void> Run();
    // Ends the connection at once (server shutdown).
    void Abort();

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    // Answers one file request; false when the connection is to end after it.
    boost::asio::awaitable<bool> ServeFile(const Request& request);

    ClientSessions& m_Owner;
    std::string m_Address;
    std::optional<TlsStream> m_Tls;
    std::shared_ptr<WebSocketSession> m_WebSocket;
    bool m_Aborted = false;
};

}  // namespace VelmorServer
