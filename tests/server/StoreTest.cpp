// The store: coins for gems, free gem packs (and their refusal with --free-gems off), characters
// for coins or gems, the main character; each refusal leaves the account as it was.
#include "server/TestServer.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace VelmorServerTest {
namespace {

boost::json::object UserOf(const boost::json::object& update) {
    return boost::json::parse(update.at("user").as_string()).as_object();
}

std::int64_t Reason(WsTestClient& client) {
    const auto error = client.Expect("error");
    EXPECT_EQ(error.at("result").as_int64(), -1);
    return error.at("reason").as_int64();
}

TEST(ServerStore, PurchasesUpdateTheAccount) {
    TestServer server;
    server.Start();
    auto [client, start] = SignIn(server, "20000000001", "Iris");

    client->Send(Msg("buy_coin", {{"product_id", "cs1"}}));
    auto user = UserOf(client->Expect("update_account_info"));
    EXPECT_EQ(user.at("gem").as_int64(), 40);
    EXPECT_EQ(user.at("coin").as_int64(), 6000);

    client->Send(Msg("buy_gem", {{"product_id", "j2.m"}}));
    user = UserOf(client->Expect("update_account_info"));
    EXPECT_EQ(user.at("gem").as_int64(), 95);

    client->Send(Msg("buy_character", {{"product_id", "Pepe001"}}));   // 3000 coins
    user = UserOf(client->Expect("update_account_info"));
    EXPECT_EQ(user.at("coin").as_int64(), 3000);
    const auto& owned = user.at("inventory").at("character").as_array();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1].at("id").as_string(), "Pepe001");

    client->Send(Msg("buy_character", {{"product_id", "Momo001"}}));   // 40 gems
    user = UserOf(client->Expect("update_account_info"));
    EXPECT_EQ(user.at("gem").as_int64(), 55);

    client->Send(Msg("change_main_character", {{"char_id", "Momo001"}}));
    user = UserOf(client->Expect("update_account_info"));
    EXPECT_EQ(user.at("main_character").as_string(), "Momo001");

    // The new main character is the one others see in a room.
    client->Send(Msg("enterlobby"));
    client->Expect("enterlobby");
    client->Send(Msg("makeroom", {{"title", "m"}, {"buyin", "10"}, {"maximumUser", "2"}, {"map", "Basic"}}));
    const auto made = client->Expect("makeroom");
    EXPECT_EQ(made.at("roominfo").at("players").as_array()[0].at("charInfo").at("charid").as_string(), "Momo001");
}

TEST(ServerStore, RefusalsNameTheirReasonAndChangeNothing) {
    TestServer server;
    server.Start();
    auto [client, start] = SignIn(server, "20000000002", "Juniper");
    // Spend the gems down to 10 first.
    client->Send(Msg("buy_coin", {{"product_id", "cs2"}}));   // 30 gems
    client->Expect("update_account_info");
    client->Send(Msg("buy_coin", {{"product_id", "cs1"}}));   // 10 gems
    client->Expect("update_account_info");
    const std::string before = server.DumpDatabase();

    struct Case {
        const char* cmd;
        const char* member;
        const char* value;
        std::int64_t reason;
    };
    const Case cases[] = {
        {"buy_coin", "product_id", "cs3", 8},             // 50 gems, 10 held
        {"buy_coin", "product_id", "cs9", 0},             // no such product
        {"buy_coin", "product_id", "", 0},
        {"buy_gem", "product_id", "j9.m", 0},
        {"buy_character", "product_id", "Rex001", 8},     // 60 gems
        {"buy_character", "product_id", "Dodo001", 10},   // owned
        {"buy_character", "product_id", "Nobody001", 0},
        {"change_main_character", "char_id", "Rex001", 11},
        {"change_main_character", "char_id", "", 11},
    };
    for (const auto& c : cases) {
        client->Send(Msg(c.cmd, {{c.member, c.value}}));
        EXPECT_EQ(Reason(*client), c.reason) << c.cmd << " " << c.value;
    }
    // Too few coins: 9300 held after the two packs; Kong001 takes 6000 of them.
    client->Send(Msg("buy_character", {{"product_id", "Kong001"}}));
    client->Expect("update_account_info");
    const std::string afterKong = server.DumpDatabase();
    client->Send(Msg("buy_character", {{"product_id", "Lumi001"}}));   // 4500, 3300 held
    EXPECT_EQ(Reason(*client), 9);
    EXPECT_NE(before, afterKong);
    EXPECT_EQ(server.DumpDatabase(), afterKong);
}

TEST(ServerStore, GemPacksAreRefusedWithoutFreeGems) {
    TestServer server([](VelmorServer::ServerConfig& config) { config.freeGems = false; });
    server.Start();
    auto [client, start] = SignIn(server, "20000000003", "Kale");
    const std::string before = server.DumpDatabase();
    client->Send(Msg("buy_gem", {{"product_id", "j1.m"}}));
    EXPECT_EQ(Reason(*client), 0);
    EXPECT_EQ(server.DumpDatabase(), before);
    client->Send(Msg("buy_coin", {{"product_id", "cs1"}}));   // paid with gems already held: fine
    client->Expect("update_account_info");
}

}  // namespace
}  // namespace VelmorServerTest
