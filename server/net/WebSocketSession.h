#pragma once
// A connection after its WebSocket upgrade: a size-limited reader that hands each text message to
// the server's logic, and a bounded queue of what the logic sends back. The queue is written as
// soon as the previous write has finished and the reader has handled everything that arrived
// together; what queued up meanwhile leaves in one socket write. One coroutine (the reader) per
// connection; writes chain by completion handlers.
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
class Connection;

class WebSocketSession final : public IClientLink, public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(TlsStream tls, std::string address, ClientSessions& owner);
    ~WebSocketSession() override;
    WebSocketSession(const WebSocketSession&) = delete;
    WebSocketSession& operator=(const WebSocketSession&) = delete;

    // Completes the upgrade and serves the connection until it ends; `owner` is kept alive as
    // long.
    boost::asio::awaitable<void> Run(boost::beast::http::request<boost::beast::http::empty_body> request,
                                     std::shared_ptr<void> owner);
    WsStream::executor_type GetExecutor() { return m_Ws.get_executor(); }

    void SendShared(SharedText text) override;
    void Close() override;
    // Ends the connection at once (server shutdown, a client that reads too slowly or misbehaves).
    void Abort() override;

    // What the messages waiting to be sent hold in memory (see QueuedCost).
    std::size_t OutboxBytes() const { return m_OutboxBytes; }
    // What one queued message holds in memory, counted against the per-connection and the
    // server's bounds: not its payload alone but the text's own allocation, the shared block the
    // text lives in and its slot in the queue, each as the allocator hands it out. A text shared
    // by several queues is counted in each, so the sum is an upper bound.
    static std::size_t QueuedCost(const std::string& text);

private:
    void Write();
    void Written(const boost::system::error_code& error);
    void StartSignInDeadline(const std::shared_ptr<Connection>& connection);

    ClientSessions& m_Owner;
    std::string m_Address;
    WsStream m_Ws;
    boost::asio::steady_timer m_Deadline;
    std::deque<SharedText> m_Outbox;
    std::size_t m_OutboxBytes = 0;
    bool m_Open = false;      // upgraded: writes may start
    bool m_Writing = false;   // a write or the close is in progress
    bool m_Closing = false;
    bool m_Closed = false;
    bool m_ReaderBusy = false;   // a message was read and the reader has not turned to the socket yet
};

}  // namespace VelmorServer
