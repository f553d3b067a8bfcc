/*
 * Runs the server inside the test process and lets tests talk to it and read what it stored. The
 * constructor prepares folders and configuration, Start builds the app, opens the port and gives
 * the loop to a thread, and Stop ends that thread before the app is destroyed. Connect and SignIn
 * need Start first, since they use the port that Listen returned and a certificate in the data
 * folder. DumpDatabase and DataBytes read the files on disk, not the app's memory.
 */
#include "server/TestServer.h"

#include <boost/json.hpp>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace VelmorServerTest {

std::filesystem::path MakeTempDir(const std::string& stem) {
    static std::atomic<int> counter{0};
    // The counter separates calls within a process, the process id separates programs running side
    // by side, and the random number covers a process id that comes round again.
    const auto dir = std::filesystem::temp_directory_path() /
                     (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                      std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

TestServer::TestServer(std::function<void(VelmorServer::ServerConfig&)> adjust, std::filesystem::path dataDir) {
    // A folder given by the caller is kept when the object is destroyed, so a later server can
    // open the same data; one made here is removed.
    if (dataDir.empty()) {
        dataDir = MakeTempDir("velmor-server-test");
        m_OwnsDir = true;
    }
    m_DataDir = dataDir / "data";
    m_BundlesDir = dataDir / "bundles";
    std::filesystem::create_directories(m_BundlesDir);
    m_Config.port = 0;
    m_Config.dataDir = m_DataDir;
    m_Config.bundlesDir = m_BundlesDir;
    if (adjust) adjust(m_Config);
}

TestServer::~TestServer() {
    // The app has to let go of its files before the folder is deleted.
    Stop();
    if (m_OwnsDir) {
        std::error_code ec;
        // The parent holds both data and bundles. With the error code a failed removal does not
        // throw out of the destructor.
        std::filesystem::remove_all(m_DataDir.parent_path(), ec);
    }
}

void TestServer::Start(const std::function<void(VelmorServer::ServerApp&)>& beforeListen) {
    m_App = std::make_unique<VelmorServer::ServerApp>(m_Config);
    if (beforeListen) beforeListen(*m_App);
    // Listening happens on the caller's thread, so the port is known when Start returns.
    m_Port = m_App->Listen();
    m_Thread = std::thread([this] { m_App->Run(); });
}

void TestServer::Stop() {
    if (!m_App) return;
    // The thread's loop uses the app, so it is joined before the app is reset.
    m_App->Stop();
    m_Thread.join();
    m_App.reset();
}

std::unique_ptr<WsTestClient> TestServer::Connect() const { return std::make_unique<WsTestClient>(m_Port, CaFile()); }

std::string TestServer::DumpDatabase() const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((m_DataDir / "accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open the database");
    }
    std::string dump;
    for (const char* sql : {"SELECT * FROM accounts ORDER BY account_key",
                            "SELECT * FROM characters ORDER BY account_key, seq"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = sqlite3_column_blob(stmt, i);
                // NULL and an empty value both add zero bytes: the row a, NULL, b becomes "a||b|".
                dump.append(static_cast<const char*>(text == nullptr ? "" : text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
                dump += '|';
            }
            dump += '\n';
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return dump;
}

std::string TestServer::DataBytes() const {
    std::string bytes;
    // The order of the files is unspecified, so the result suits searching for a text, not
    // comparing two calls.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_DataDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes += text.str();
    }
    return bytes;
}

boost::json::object Msg(std::string_view cmd, std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    boost::json::object message;
    message["cmd"] = cmd;
    for (const auto& [name, value] : members) message[name] = value;
    return message;
}

std::pair<std::unique_ptr<WsTestClient>, boost::json::object> SignIn(const TestServer& server, const std::string& code,
                                                                     const std::string& nickname,
                                                                     const std::string& charId, bool signUp) {
    return SignIn(server.Connect(), code, nickname, charId, signUp);
}

std::pair<std::unique_ptr<WsTestClient>, boost::json::object> SignIn(std::unique_ptr<WsTestClient> client,
                                                                     const std::string& code, const std::string& nickname,
                                                                     const std::string& charId, bool signUp) {
    client->Expect("connected");
    if (signUp) {
        client->Send(Msg("login", {{"id", code}}));
        client->Expect("loginblocked");
        client->Send(Msg("signup", {{"id", code}, {"nickname", nickname}, {"charid", charId}}));
        const auto answer = client->Expect("signup");
        if (answer.at("result").as_int64() != 1) throw std::runtime_error("signup failed: " + Describe(answer));
    }
    client->Send(Msg("login", {{"id", code}}));
    const auto login = client->Expect("login");
    if (login.at("result").as_int64() != 1) throw std::runtime_error("login failed: " + Describe(login));
    // The account arrives as JSON text inside a string member, so it is parsed a second time.
    auto user = boost::json::parse(login.at("user").as_string()).as_object();
    return {std::move(client), std::move(user)};
}

}  // namespace VelmorServerTest
