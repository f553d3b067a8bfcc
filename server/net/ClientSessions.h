#pragma once
// Every TCP connection the listener accepted: TLS first, then either plain HTTPS requests for
// bundle files or a WebSocket upgrade whose text messages go to the server's logic.
#include "server/core/ServerConfig.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace VelmorServer {

class BundleFiles;
class ClientSession;
class ServerCore;

class ClientSessions {
public:
    // Connections beyond this are closed at once.
    static constexpr std::size_t MAX_SESSIONS = 20000;

    ClientSessions(ServerCore& core, const BundleFiles& bundles, boost::asio::ssl::context& tls,
                   const ServerConfig& config);
    ~ClientSessions();

    void Start(boost::asio::ip::tcp::socket socket);
    // Server shutdown: every connection is closed at once.
    void CloseAll();
    std::size_t Count() const { return m_Sessions.size(); }

    // Used by the sessions themselves.
    ServerCore& Core() { return m_Core; }
    const BundleFiles& Bundles() const { return m_Bundles; }
    boost::asio::ssl::context& Tls() { return m_Tls; }
    const ServerConfig& Config() const { return m_Config; }
    void Forget(ClientSession* session) { m_Sessions.erase(session); }

private:
    ServerCore& m_Core;
    const BundleFiles& m_Bundles;
    boost::asio::ssl::context& m_Tls;
    const ServerConfig& m_Config;
    std::unordered_map<ClientSession*, std::weak_ptr<ClientSession>> m_Sessions;
};

}  // namespace VelmorServer
