#pragma once
// One accepted TCP connection: the TLS handshake, then HTTPS requests for bundle files until one
// of them asks for the WebSocket upgrade, which hands the stream to a `WebSocketSession`.
#include "server/net/TlsStream.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace VelmorServer {

class ClientSessions;
class WebSocketSession;

class ClientSession final : public std::enable_shared_from_this<ClientSession> {
public:
    ClientSession(boost::asio::ip::tcp::socket socket, std::string address, ClientSessions& owner);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    boost::asio::awaitable<void> Run();
    // Ends the connection at once (server shutdown, over the budget of bytes waiting).
    void Abort();
    const std::string& Address() const { return m_Address; }
    // Bytes waiting to be sent on the WebSocket (none before the upgrade).
    std::size_t OutboxBytes() const;

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    // Answers one file request; false when the connection is to end after it.
    boost::asio::awaitable<bool> ServeFile(const Request& request);

    ClientSessions& m_Owner;
    std::string m_Address;
    // The TLS stream (and its buffers) is made only once the client has sent something.
    boost::asio::ip::tcp::socket m_Socket;
    std::optional<TlsStream> m_Tls;
    std::shared_ptr<WebSocketSession> m_WebSocket;
    bool m_Aborted = false;
};

}  // namespace VelmorServer
