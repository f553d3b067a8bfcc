#pragma once
// The real server in-process on a loopback port picked by the system, with its own temporary
// data folder; clients in the test talk to it over TLS like any other client.
#include "server/WsTestClient.h"

#include "server/core/ServerConfig.h"
#include "server/net/ServerApp.h"

#include <boost/json/object.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace VelmorServerTest {

class TestServer {
public:
    // `adjust` may change the configuration (port and data folder are set already) and install
    // things into the core before it starts.
    explicit TestServer(std::function<void(VelmorServer::ServerConfig&)> adjust = {},
                        std::filesystem::path dataDir = {});
    ~TestServer();

    void Start(const std::function<void(VelmorServer::ServerApp&)>& beforeListen = {});
    void Stop();

    std::uint16_t Port() const { return m_Port; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }
    const std::filesystem::path& BundlesDir() const { return m_BundlesDir; }
    std::filesystem::path CaFile() const { return m_DataDir / "tls" / "cert.pem"; }
    std::unique_ptr<WsTestClient> Connect() const;

    // Every row of the accounts and characters tables as text, read through a second connection.
    std::string DumpDatabase() const;
    // The bytes of every file in the data folder, concatenated.
    std::string DataBytes() const;

private:
    VelmorServer::ServerConfig m_Config;
    std::filesystem::path m_DataDir;
    std::filesystem::path m_BundlesDir;
    bool m_OwnsDir = false;
    std::unique_ptr<VelmorServer::ServerApp> m_App;
    std::thread m_Thread;
    std::uint16_t m_Port = 0;
};

// A fresh unique folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& stem);

// Requests as the client writes them (every scalar a string).
boost::json::object Msg(std::string_view cmd, std::initializer_list<std::pair<std::string_view, std::string_view>> members = {});

// A client connected, greeted, signed up (when `signUp`) and signed in with `code`.
// Returns the client and the account object of the login answer.
std::pair<std::unique_ptr<WsTestClient>, boost::json::object> SignIn(const TestServer& server, const std::string& code,
                                                                     const std::string& nickname,
                                                                     const std::string& charId = "Dodo001",
                                                                     bool signUp = true);
// The same on a client connected already (to a server of another process).
std::pair<std::unique_ptr<WsTestClient>, boost::json::object> SignIn(std::unique_ptr<WsTestClient> client,
                                                                     const std::string& code, const std::string& nickname,
                                                                     const std::string& charId = "Dodo001",
                                                                     bool signUp = true);

}  // namespace VelmorServerTest
