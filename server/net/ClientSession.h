#pragma once
// One accepted TCP connection: the TLS handshake, then HTTPS requests for bundle files until one
// of them asks for the WebSocket upgrade, which hands the stream to a `WebSocketSession`.
#include "server/net/TlsStream.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include <chrono>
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
    // The client has sent its first byte.
    bool Spoken() const { return m_Spoken; }
    // Bytes waiting to be sent on the WebSocket (none before the upgrade).
    std::size_t OutboxBytes() const;

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    // TLS, then file requests until one asks for the WebSocket upgrade (returned), or the end.
    // Its buffers are gone once it returns.
    boost::asio::awaitable<std::optional<Request>> ServeHttp();
    // Answers one file request; false when the connection is to end after it.
    boost::asio::awaitable<bool> ServeFile(const Request& request);
    // The connection is ended (Abort) if the next step takes longer than this.
    void Deadline(std::chrono::steady_clock::duration timeout);

    ClientSessions& m_Owner;
    std::string m_Address;
    // The TLS stream (and its buffers) is made only once the client has sent something.
    boost::asio::ip::tcp::socket m_Socket;
    boost::asio::steady_timer m_Timer;
    std::optional<TlsStream> m_Tls;
    std::shared_ptr<WebSocketSession> m_WebSocket;
    bool m_Aborted = false;
    bool m_Spoken = false;
};

}  // namespace VelmorServer
