#pragma once
// Every TCP connection the listener accepted: TLS first, then either plain HTTPS requests for
// bundle files or a WebSocket upgrade whose text messages go to the server's logic. Also what
// bounds them all together: the number of connections (below the descriptor limit), the
// connections per address, and the bytes waiting to be sent.
#include "server/core/LogLimiter.h"
#include "server/core/ServerConfig.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace VelmorServer {

class BundleFiles;
class ClientSession;
class ServerCore;

class ClientSessions {
public:
    // Connections beyond this are closed at once (fewer when the descriptor limit is lower).
    static constexpr std::size_t MAX_SESSIONS = 20000;
    // Descriptors kept free of connections: the listener, the database and its journal, the log,
    // bundle files being served.
    static constexpr std::size_t RESERVED_DESCRIPTORS = 64;

    ClientSessions(ServerCore& core, const BundleFiles& bundles, boost::asio::ssl::context& tls,
                   const ServerConfig& config);
    ~ClientSessions();

    void Start(boost::asio::ip::tcp::socket socket);
    // Server shutdown: every connection is closed at once.
    void CloseAll();
    std::size_t Count() const { return m_Sessions.size(); }
    std::size_t MaxSessions() const { return m_MaxSessions; }
    // What the messages waiting to be sent hold in memory, over all connections
    // (WebSocketSession::QueuedCost).
    std::size_t QueuedBytes() const { return m_QueuedBytes; }

    // Used by the sessions themselves.
    ServerCore& Core() { return m_Core; }
    const BundleFiles& Bundles() const { return m_Bundles; }
    boost::asio::ssl::context& Tls() { return m_Tls; }
    const ServerConfig& Config() const { return m_Config; }
    LogLimiter& RefusalLog() { return m_RefusalLog; }
    void Forget(ClientSession* session, const std::string& address);
    void Queued(std::size_t bytes) { m_QueuedBytes += bytes; }
    void Unqueued(std::size_t bytes) { m_QueuedBytes -= bytes; }
    // Past the global budget, closes the connections with the most waiting until within it.
    void KeepWithinBudget();

private:
    // At the cap: closes the oldest connection that has not sent a byte yet, if there is one.
    void EvictSilent();

    ServerCore& m_Core;
    const BundleFiles& m_Bundles;
    boost::asio::ssl::context& m_Tls;
    const ServerConfig& m_Config;
    std::size_t m_MaxSessions;
    std::size_t m_QueuedBytes = 0;
    LogLimiter m_RefusalLog;
    std::unordered_map<ClientSession*, std::weak_ptr<ClientSession>> m_Sessions;
    std::unordered_map<std::string, std::size_t> m_PerAddress;
    // Connections in the order accepted, while they may still be silent: at the cap the oldest
    // one that has sent nothing makes room for the new one.
    std::deque<std::weak_ptr<ClientSession>> m_MaybeSilent;
};

}  // namespace VelmorServer
