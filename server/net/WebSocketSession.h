#pragma once
// A connection after its WebSocket upgrade: a size-limited reader that hands each text message to
// the server's logic, and a queued writer for what the logic sends back.
#include "server/core/IClientLink.h"
#include "server/net/TlsStream.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace VelmorServer {

class ClientSessions;

class WebSocketSession final : public IClientLink, public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(TlsStream tls, std::string address, ClientSessions& owner);
    ~WebSocketSession() override;
    WebSocketSession(const WebSocketSession&) = delete;
    WebSocketSession& operator=(const WebSocketSession&) = delete;

    // Completes the upgrade and serves the connection until it ends.
    boost::asio::awaitable<void> Run(boost::beast::http::request<boost::beast::http::empty_body> request);

    void SendText(std::string text) override;
    void Close() override;
    // Ends the connection at once (server shutdown, a client that reads too slowly).
    void Abort();

private:
    boost::asio::awaitable<void> WriteLoop();

    ClientSessions& m_Owner;
    std::string m_Address;
    WsStream m_Ws;
    boost::asio::steady_timer m_Wake;
    std::deque<std::string> m_Outbox;
    std::size_t m_OutboxBytes = 0;
    bool m_Closing = false;
    bool m_Closed = false;
    bool m_Aborted = false;
};

}  // namespace VelmorServer
