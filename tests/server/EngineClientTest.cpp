// The game client's own transport (Engine::WebSocketClient, verifying the certificate and host
// name against the CA file) signs up and in with this server.
#include "server/TestServer.h"

#include "engine/net/WebSocketClient.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <thread>

namespace VelmorServerTest {
namespace {

// Signs a new player up and in through the client's own socket class, one request and one answer
// at a time. NextText polls until a message arrives, the connection fails or five seconds pass,
// and Cmd takes the command name out of the message. Both hand back readable text when something
// goes wrong ("failed: ...", "nothing" or the raw message), so a failed comparison prints the
// cause. The login is sent twice, because it can succeed only after the sign-up.
std::string NextText(Engine::WebSocketClient& client) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (auto text = client.Poll()) return *text;
        if (client.State() == Engine::WebSocketState::Failed) return "failed: " + client.LastError();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "nothing";
}

std::string Cmd(const std::string& text) {
    boost::system::error_code ec;
    const auto value = boost::json::parse(text, ec);
    if (ec || !value.is_object() || !value.as_object().contains("cmd")) return text;
    return std::string(value.at("cmd").as_string());
}

TEST(ServerWithEngineClient, SignsUpAndInOverTheClientsTransport) {
    TestServer server;
    server.Start();
    Engine::WebSocketOptions options;
    options.caFile = server.CaFile().string();
    // The host in this address is the name the certificate is checked against.
    Engine::WebSocketClient client("wss://localhost:" + std::to_string(server.Port()) + "/", options);
    client.Connect();
    EXPECT_EQ(Cmd(NextText(client)), "connected");

    std::string error;
    ASSERT_TRUE(client.Send(R"({"cmd":"login","id":"50000000001"})", error)) << error;
    EXPECT_EQ(Cmd(NextText(client)), "loginblocked");
    ASSERT_TRUE(client.Send(R"({"cmd":"signup","id":"50000000001","nickname":"Lark","charid":"Zevoze001"})", error));
    EXPECT_EQ(Cmd(NextText(client)), "signup");
    ASSERT_TRUE(client.Send(R"({"cmd":"login","id":"50000000001"})", error));
    const std::string login = NextText(client);
    ASSERT_EQ(Cmd(login), "login");
    // The "user" field is a string that itself holds JSON, so it takes a second parse to reach the
    // account.
    const auto user = boost::json::parse(boost::json::parse(login).at("user").as_string());
    EXPECT_EQ(user.at("main_character").as_string(), "Zevoze001");
    client.Close();
}

}  // namespace
}  // namespace VelmorServerTest
