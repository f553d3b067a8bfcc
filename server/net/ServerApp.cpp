/*
 * Builds the server's parts in dependency order, runs them on one io_context and takes them down
 * again. The constructor locks the data folder, opens the databases, prepares TLS and wires the
 * game factory; Listen then restores games, binds and starts two coroutines, AcceptLoop for new
 * connections and GameClock for game timeouts; Run blocks in the event loop until Stop posts the
 * shutdown to it. Both coroutines hold references to what ServerApp owns, so the object must
 * outlive the loop's work. Setup failures surface as exceptions, while lesser problems are logged
 * and start-up goes on.
 */
#include <utility>   // before Asio, for older Boost

#include "server/net/ServerApp.h"

#include "server/account/AccountStore.h"
#include "server/account/SqliteDatabase.h"
#include "server/core/DataFolderLock.h"
#include "server/core/PrivateFile.h"
#include "server/dispatch/ServerCore.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/GameRestore.h"
#include "server/game/link/RulesGame.h"
#include "server/net/BundleFiles.h"
#include "server/net/ClientSessions.h"
#include "server/storage/PgDatabase.h"
#include "server/store/StoreCatalog.h"

#include "engine/log/Log.h"
#include "engine/net/SelfSignedCertificate.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace VelmorServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr auto FIRST_BACKOFF = std::chrono::milliseconds(20);
constexpr auto LONGEST_BACKOFF = std::chrono::milliseconds(1000);
constexpr auto ACCEPT_LOG_INTERVAL = std::chrono::seconds(10);

// The errors that last until something is released, in this process or the whole system;
// AcceptLoop lengthens its pause for these alone.
bool OutOfDescriptors(const boost::system::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

// Accepts until the acceptor is closed. Errors come back as values through as_tuple, so a failed
// accept leads to a pause and another try and does not end the coroutine.
asio::awaitable<void> AcceptLoop(tcp::acceptor& acceptor, ClientSessions& sessions) {
    asio::steady_timer pause(acceptor.get_executor());
    auto backoff = FIRST_BACKOFF;
    auto lastLogged = std::chrono::steady_clock::time_point{};
    std::size_t failures = 0;
    for (;;) {
        auto [ec, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
        if (ec) {
            // Out of descriptors the pending connection stays queued and the accept fails again at
            // once: wait (longer each time) instead of spinning, and log once per interval.
            ++failures;
            const auto now = std::chrono::steady_clock::now();
            if (now - lastLogged >= ACCEPT_LOG_INTERVAL) {
                Engine::Log::Warning("accept failed: " + ec.message() + " (" + std::to_string(failures) +
                                     " times since the last such line; " + std::to_string(sessions.Count()) +
                                     " connections open)");
                lastLogged = now;
                failures = 0;
            }
            // The pauses run 20, 40, 80, 160, 320, 640 and then 1000 ms, since 1280 is capped;
            // other errors wait 20 ms and leave the backoff as it is.
            pause.expires_after(OutOfDescriptors(ec) ? backoff : FIRST_BACKOFF);
            co_await pause.async_wait(asio::as_tuple(asio::use_awaitable));
            if (OutOfDescriptors(ec)) backoff = std::min(backoff * 2, LONGEST_BACKOFF);
            continue;
        }
        backoff = FIRST_BACKOFF;
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        sessions.Start(std::move(socket));
    }
}

// The games' clock: asleep until the earliest time a game's wait runs out (the lobby keeps those
// times in a heap), woken sooner when a game asks for an earlier one, and idle while no game waits.
asio::awaitable<void> GameClock(asio::steady_timer& timer, Lobby& lobby, const bool& stopping) {
    for (;;) {
        const auto next = lobby.NextWake();
        // With no game waiting the timer is set to the far end of time, so whatever time a game
        // asks for later counts as earlier and wakes the loop.
        timer.expires_at(next ? *next : asio::steady_timer::time_point::max());
        auto [ec] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
        // Looked at before ec, because Stop cancels the timer too and the wait then ends with the
        // same error as for an earlier wake.
        if (stopping) co_return;
        if (ec) continue;   // set for an earlier time
        lobby.TickGames(std::chrono::steady_clock::now());
    }
}

// As many descriptors as the hard limit allows, so the session cap (kept below the limit) is
// what bounds connections.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        Engine::Log::Warning("cannot raise the descriptor limit to " + std::to_string(limit.rlim_max));
}

}  // namespace

ServerApp::ServerApp(ServerConfig config) : m_Config(std::move(config)), m_Tls(asio::ssl::context::tls_server) {
    std::error_code ec;
    std::filesystem::create_directories(m_Config.dataDir, ec);
    if (ec) throw std::runtime_error("cannot create the data folder " + m_Config.dataDir.string() + ": " + ec.message());
    ::chmod(m_Config.dataDir.c_str(), 0700);
    // Taken before the key, the databases and the TLS files are read or created, so that the lock
    // covers that work too.
    m_Lock = std::make_unique<DataFolderLock>(m_Config.dataDir);

    auto key = ServerKey::LoadOrCreate(m_Config.dataDir / "server.key");
    SqlDatabase* games = nullptr;
    if (m_Config.database.empty()) {
        // SQLite gives its journal files the mode of the database file: make that private first.
        const auto database = m_Config.dataDir / "accounts.db";
        if (!std::filesystem::exists(database, ec)) PrivateFile::Create(database, "");
        m_Database = std::make_unique<SqliteDatabase>(database);
        m_GamesFile = std::make_unique<SqliteDatabase>(m_Config.dataDir / "games.db");
        games = m_GamesFile.get();
    } else {
        auto postgres = std::make_unique<PgDatabase>(m_Config.database);
        // A server that was killed a moment ago holds the lock until the database notices its
        // session is gone: a few seconds' grace before the answer is no.
        bool locked = postgres->TryLockServer();
        // One try above and up to 50 here, 100 ms apart, give about 5 s in all.
        for (int i = 0; i < 50 && !locked; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            locked = postgres->TryLockServer();
        }
        if (!locked)
            throw std::runtime_error("the " + postgres->Where() +
                                     " is in use by another velmor-server; stop it or give another --database");
        Engine::Log::Info("accounts and games are kept in the " + postgres->Where());
        m_Database = std::move(postgres);
        games = m_Database.get();
    }
    m_Accounts = std::make_unique<AccountStore>(*m_Database, std::move(key));
    m_Catalog = std::make_unique<StoreCatalog>(m_Config.storeFile.empty() ? StoreCatalog::BuiltIn()
                                                                            : StoreCatalog::FromFile(m_Config.storeFile));
    m_Bundles = std::make_unique<BundleFiles>(m_Config.bundlesDir);
    if (!m_Config.bundlesDir.empty() && !std::filesystem::is_directory(m_Config.bundlesDir))
        Engine::Log::Warning("the bundles folder " + m_Config.bundlesDir.string() + " does not exist; nothing is served");
    PrepareTls();
    // Comes before ClientSessions is made, so that its cap can be worked out from the raised
    // limit.
    RaiseDescriptorLimit();
    m_Core = std::make_unique<ServerCore>(m_Config, *m_Accounts, *m_Catalog);
    GameOptions gameOptions;
    gameOptions.endCodeTimeoutMs = m_Config.endCodeTimeoutMs;
    gameOptions.decisionTimeoutMs = m_Config.decisionTimeoutMs;
    gameOptions.silentDecisionTimeoutMs = m_Config.silentDecisionTimeoutMs;
    gameOptions.walkTileMs = m_Config.walkTileMs;
    gameOptions.auctionSeconds = m_Config.auctionSeconds;
    gameOptions.auctionBidsPerSecond = m_Config.auctionBidsPerSecond;
    gameOptions.maxTurns = m_Config.maxTurns;
    // Shared by the game factory and the restore step, so that new and restored games are given
    // the same object.
    auto records = std::make_shared<GameRecords>(*games, m_Config.dataDir);
    m_Core->SetGameFactory(MakeRulesGameFactory(gameOptions, records, m_Config.gameSeed));
    // Kept for Listen to run. It copies the options and the shared records, since both locals are
    // gone by then; the captured this stays valid because ServerApp can be neither copied nor
    // moved.
    m_Restore = [this, gameOptions, records] {
        const auto began = std::chrono::steady_clock::now();
        const auto restored = GameRestore::RestoreAll(m_Core->GetLobby(), gameOptions, records);
        if (restored > 0)
            Engine::Log::Info("restored " + std::to_string(restored) + " running games in " +
                              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - began).count()) +
                              " ms");
    };
    m_Sessions = std::make_unique<ClientSessions>(*m_Core, *m_Bundles, m_Tls, m_Config);
}

// Members then go in reverse order: m_Io is destroyed before m_Sessions, so the session
// destructors that run with its coroutines can still call Forget on it.
ServerApp::~ServerApp() {
    if (m_Sessions) m_Sessions->CloseAll();
}

namespace {
// A private key others can change is refused (whoever wrote it could be serving as this server);
// one others can read is used with a warning.
void CheckKeyFile(const std::filesystem::path& key) {
    const auto exposure = PrivateFile::ExposureOf(key);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", exposure.mode);
    if (exposure.othersWrite)
        throw std::runtime_error("the private key " + key.string() + " can be written by other users (mode " + mode +
                                 "); refusing it: make it private with chmod 600");
    if (exposure.othersRead)
        Engine::Log::Warning("the private key " + key.string() + " can be read by other users (mode " + mode +
                             "); make it private with chmod 600");
}
}  // namespace

void ServerApp::PrepareTls() {
    std::filesystem::path cert = m_Config.certFile;
    std::filesystem::path key = m_Config.keyFile;
    if (cert.empty() != key.empty()) throw std::runtime_error("--cert and --key go together");
    if (cert.empty()) {
        cert = m_Config.dataDir / "tls" / "cert.pem";
        key = m_Config.dataDir / "tls" / "key.pem";
        std::error_code ec;
        // Has to be asked before LoadOrCreate, after which both files exist and the answer would
        // be no.
        m_MadeCertificate = !std::filesystem::exists(cert, ec) || !std::filesystem::exists(key, ec);
        std::string error;
        if (!Engine::SelfSignedCertificate::LoadOrCreate(cert.string(), key.string(), {}, &error))
            throw std::runtime_error("cannot make the TLS certificate: " + error);
        ::chmod(key.c_str(), 0600);
    }
    // Only a key named in the settings is checked; the one in the data folder has its mode set
    // just above.
    if (!m_Config.keyFile.empty()) CheckKeyFile(key);
    m_CertificateFile = cert;
    // What remains is TLS 1.2 and newer. The context must be complete before connections arrive,
    // as an SSL object takes its settings when it is created from it.
    m_Tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                      asio::ssl::context::single_dh_use);
    // Idle connections give their TLS record buffers back (a large share of their memory).
    SSL_CTX_set_mode(m_Tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    boost::system::error_code ec;
    m_Tls.use_certificate_chain_file(cert.string(), ec);
    if (ec) throw std::runtime_error("cannot read the certificate " + cert.string() + ": " + ec.message());
    m_Tls.use_private_key_file(key.string(), asio::ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot read the private key " + key.string() + ": " + ec.message());
}

std::uint16_t ServerApp::Listen() {
    // The games that were running when the server last stopped go on from their logs, before
    // anyone can connect (and after main() has opened the log file).
    if (m_Restore) std::exchange(m_Restore, {})();
    // make_address parses numbers and looks up no names, so the one common name is translated by
    // hand.
    const std::string host = m_Config.bindAddress == "localhost" ? "127.0.0.1" : m_Config.bindAddress;
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) throw std::runtime_error("--bind needs a numeric address, not " + m_Config.bindAddress);
    if (!address.is_loopback())
        Engine::Log::Warning("listening on " + host + ", which is not a loopback address");
    const tcp::endpoint endpoint(address, m_Config.port);
    m_Acceptor.emplace(m_Io);
    m_Acceptor->open(endpoint.protocol());
    // Set before bind, where it takes effect: a restarted server can then take the port while
    // connections of the last run are still in TIME_WAIT.
    m_Acceptor->set_option(asio::socket_base::reuse_address(true));
    m_Acceptor->bind(endpoint, ec);
    if (ec) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(m_Config.port) + ": " + ec.message());
    m_Acceptor->listen(asio::socket_base::max_listen_connections);
    asio::co_spawn(m_Io, AcceptLoop(*m_Acceptor, *m_Sessions), asio::detached);
    m_GameClock.emplace(m_Io);
    // Cleared before GameClock starts, which keeps a reference to this flag and would leave its
    // loop at the first wake if it were still set.
    m_Stopping = false;
    Lobby& lobby = m_Core->GetLobby();
    // Cancelling ends GameClock's wait with an error, and it then asks the lobby for the new time.
    // If it sleeps until second 30, a request for second 10 cancels the wait and one for second 45
    // does not.
    lobby.SetWakeListener([this](std::chrono::steady_clock::time_point when) {
        if (m_GameClock && when < m_GameClock->expiry()) m_GameClock->cancel();
    });
    // A finished game's memory goes back to the system (the allocator would otherwise keep it).
    lobby.SetGameEndListener([] { ::malloc_trim(0); });
    asio::co_spawn(m_Io, GameClock(*m_GameClock, lobby, m_Stopping), asio::detached);
    // Asked from the socket, since port 0 in the settings lets the system pick one.
    return m_Acceptor->local_endpoint().port();
}

void ServerApp::Run() {
    // After a stop(), run() would return at once without this reset.
    m_Io.restart();
    m_Io.run();
}

void ServerApp::Stop() {
    // Posted so that the members are touched on the loop's thread, whichever thread calls. Stop
    // itself returns at once, possibly before the shutdown has happened.
    asio::post(m_Io, [this] {
        boost::system::error_code ec;
        if (m_Acceptor) m_Acceptor->close(ec);
        m_Stopping = true;
        if (m_GameClock) m_GameClock->cancel();
        m_Sessions->CloseAll();
        // Ends the loop without waiting for the coroutines to finish; those still suspended are
        // destroyed with m_Io.
        m_Io.stop();
    });
}

}  // namespace VelmorServer
