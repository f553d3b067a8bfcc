#pragma once
// The whole server in one object: data folder (server key, accounts, TLS files), the logic, and
// the TLS listener on one io_context. main() runs it; tests run it in-process on port 0.
#include "server/core/ServerConfig.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace VelmorServer {

class AccountStore;
class GameRecords;
class SqlDatabase;
class DataFolderLock;
class BundleFiles;
class ClientSessions;
class ServerCore;
class StoreCatalog;

class ServerApp {
public:
    // Opens or creates the data folder. Throws std::runtime_error with a message for the user.
    explicit ServerApp(ServerConfig config);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // Restores the games that were running when the server last stopped (from their logs), binds
    // and starts accepting; returns the port (the chosen one when the config says 0).
    std::uint16_t Listen();
    // Runs the server on the calling thread until Stop().
    void Run();
    // Closes the listener and every connection and makes Run() return. Any thread.
    void Stop();

    const ServerConfig& Config() const { return m_Config; }
    const std::filesystem::path& CertificateFile() const { return m_CertificateFile; }
    bool MadeCertificate() const { return m_MadeCertificate; }
    // Only from the server's own thread (or while it is not running).
    ServerCore& Core() { return *m_Core; }
    ClientSessions& Sessions() { return *m_Sessions; }
    boost::asio::io_context& Io() { return m_Io; }

private:
    void PrepareTls();

    ServerConfig m_Config;
    std::filesystem::path m_CertificateFile;
    bool m_MadeCertificate = false;
    boost::asio::ssl::context m_Tls;
    std::unique_ptr<DataFolderLock> m_Lock;   // held for the server's whole life
    // The store: the PostgreSQL database of --database (held with its session lock), or the
    // SQLite files of the data folder (accounts, and games in a file of their own).
    std::unique_ptr<SqlDatabase> m_Database;
    std::unique_ptr<SqlDatabase> m_GamesFile;
    std::unique_ptr<AccountStore> m_Accounts;
    std::unique_ptr<StoreCatalog> m_Catalog;
    std::unique_ptr<BundleFiles> m_Bundles;
    std::unique_ptr<ServerCore> m_Core;
    std::unique_ptr<ClientSessions> m_Sessions;
    std::function<void()> m_Restore;   // until Listen()
    // Declared after everything the sessions use: destroying it destroys the suspended sessions.
    boost::asio::io_context m_Io{1};
    std::optional<boost::asio::ip::tcp::acceptor> m_Acceptor;
    std::optional<boost::asio::steady_timer> m_GameClock;   // ticks the games' timeouts
    bool m_Stopping = false;
};

}  // namespace VelmorServer
