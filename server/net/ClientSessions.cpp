/*
 * Admits, counts and closes connections so that they stay within shared limits. Start either
 * refuses a socket or creates a session and launches its coroutine, and the session reports back
 * through Forget when it is destroyed. The maps hold weak references, so this class observes
 * sessions without keeping them alive. There is no locking, so calls have to come from the thread
 * that runs the sessions.
 */
#include <utility>   // before Asio, for older Boost

#include "server/net/ClientSessions.h"

#include "server/net/ClientSession.h"

#include "engine/log/Log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include <sys/resource.h>

#include <algorithm>

namespace VelmorServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Leaves room for other descriptors: a limit of 1024 gives 960 sessions, while a small one such as
// 100 is halved to 50. The result stays between 1 and MAX_SESSIONS. It is computed once at
// construction, so the process limit has to be raised before that.
std::size_t SessionLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return ClientSessions::MAX_SESSIONS;
    const auto descriptors = static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t reserved = ClientSessions::RESERVED_DESCRIPTORS;
    return std::clamp(descriptors > 2 * reserved ? descriptors - reserved : descriptors / 2, std::size_t{1},
                      ClientSessions::MAX_SESSIONS);
}

}  // namespace

ClientSessions::ClientSessions(ServerCore& core, const BundleFiles& bundles, asio::ssl::context& tls,
                               const ServerConfig& config)
    : m_Core(core),
      m_Bundles(bundles),
      m_Tls(tls),
      m_Config(config),
      m_MaxSessions(SessionLimit()),
      m_RefusalLog(config.refusalLogBurst, config.refusalLogRate) {}

ClientSessions::~ClientSessions() = default;

void ClientSessions::Start(tcp::socket socket) {
    boost::system::error_code ec;
    const auto remote = socket.remote_endpoint(ec);
    const std::string address = ec ? std::string("unknown") : remote.address().to_string();
    if (m_Sessions.size() >= m_MaxSessions) EvictSilent();
    // Taken only after EvictSilent, which may erase this very entry through Forget and would leave
    // the reference dangling. An eviction from the same address also lowers the count tested
    // below.
    std::size_t& fromAddress = m_PerAddress[address];
    const char* refusal = m_Sessions.size() >= m_MaxSessions                       ? "too many connections"
                          : fromAddress >= m_Config.maxConnectionsPerAddress ? "too many connections from this address"
                                                                                     : nullptr;
    if (refusal) {
        // The lookup above created a zero entry for an unknown address; without this, refused
        // addresses would pile up in the map.
        if (fromAddress == 0) m_PerAddress.erase(address);
        m_RefusalLog.Warning(std::string(refusal) + "; a new one from " + address + " is refused");
        socket.close(ec);
        return;
    }
    ++fromAddress;
    const auto executor = socket.get_executor();
    auto session = std::make_shared<ClientSession>(std::move(socket), address, *this);
    m_Sessions.emplace(session.get(), session);
    m_MaybeSilent.push_back(session);
    asio::co_spawn(executor, session->Run(), asio::detached);
}

void ClientSessions::EvictSilent() {
    while (!m_MaybeSilent.empty()) {
        const auto oldest = m_MaybeSilent.front().lock();
        m_MaybeSilent.pop_front();
        // Entries that have spoken or ended are dropped for good, since m_Spoken does not go back
        // to false.
        if (!oldest || oldest->Spoken()) continue;
        m_RefusalLog.Warning("too many connections; the oldest silent one, from " + oldest->Address() +
                             ", is closed to make room");
        oldest->Abort();
        // The coroutine may still hold the session, so waiting for its destructor would leave the
        // count at the cap and the newcomer refused.
        Forget(oldest.get(), oldest->Address());   // its descriptor is free already
        return;
    }
}

void ClientSessions::Forget(ClientSession* session, const std::string& address) {
    // An evicted session arrives here twice, the second time from its destructor. Returning early
    // keeps its address from being counted down twice.
    if (m_Sessions.erase(session) == 0) return;   // forgotten already (made room for another)
    if (auto it = m_PerAddress.find(address); it != m_PerAddress.end() && --it->second == 0) m_PerAddress.erase(it);
}

void ClientSessions::KeepWithinBudget() {
    while (m_QueuedBytes > m_Config.outboxBudgetBytes) {
        std::shared_ptr<ClientSession> slowest;
        std::size_t most = 0;
        for (auto& [raw, weak] : m_Sessions)
            if (auto session = weak.lock(); session && session->OutboxBytes() > most) {
                most = session->OutboxBytes();
                slowest = std::move(session);
            }
        // Only sessions with more than zero bytes qualify, so this ends the loop when there is
        // nobody left to close.
        if (!slowest) return;
        m_RefusalLog.Warning("messages waiting to be sent exceed " + std::to_string(m_Config.outboxBudgetBytes) +
                             " bytes; closing the slowest reader, " + slowest->Address() + " (" +
                             std::to_string(most) + " bytes waiting)");
        // The next round measures again, so the abort has to lower what this session reports as
        // waiting, or it would be picked once more.
        slowest->Abort();
    }
}

void ClientSessions::CloseAll() {
    // Works on a copy because a session whose last reference goes away calls Forget, which erases
    // from m_Sessions and would upset the iteration.
    auto sessions = m_Sessions;
    for (auto& [raw, weak] : sessions)
        if (auto session = weak.lock()) session->Abort();
}

}  // namespace VelmorServer
