#include <utility>   // before Asio, for older Boost

#include "server/net/ClientSessions.h"

#include "server/net/ClientSession.h"

#include "engine/log/Log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

namespace VelmorServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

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
