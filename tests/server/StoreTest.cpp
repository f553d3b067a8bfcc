// The store: coins for gems, free gem packs (and their refusal with --free-gems off), characters
// for coins or gems, the main character; each refusal leaves the account as it was.
#include "server/TestServer.h"

#include "server/account/AccountStore.h"
#include "server/store/StoreCatalog.h"
#include "server/store/StoreService.h"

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

namespace VelmorServerTest {
namespace {

// Two writers on one accounts file (two servers before the data folder was locked, or any other
// writer): each spends from its own stale copy, and the file must never let the same gems be
// spent twice nor a balance be written back over another's purchase.
TEST(ServerStore, TwoWritersOnOneFileCannotSpendTheSameBalanceTwice) {
    using namespace VelmorServer;
    const auto dir = MakeTempDir("velmor-two-writers");
    const auto catalog = StoreCatalog::BuiltIn();
    AccountStore first(dir / "accounts.db", ServerKey::LoadOrCreate(dir / "server.key"));
    AccountStore second(dir / "accounts.db", ServerKey::LoadOrCreate(dir / "server.key"));
    ASSERT_EQ(first.Create("20000000077", "Twice", "test", "Dodo001", catalog.Start()), AccountStore::CreateResult::Created);
    Account onFirst = *first.FindByCredential("20000000077");
    Account onSecond = *second.FindByCredential("20000000077");
    ASSERT_EQ(onFirst.gem, 50);
    StoreService storeA(catalog, first, true);
    StoreService storeB(catalog, second, true);

    ASSERT_TRUE(storeA.BuyCharacter(onFirst, "Momo001").ok);   // 40 of the 50 gems
    EXPECT_EQ(onFirst.gem, 10);
    // The second copy still says 50 gems and no Momo: both refusals come from the file.
    const auto again = storeB.BuyCharacter(onSecond, "Momo001");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.reason, Velmor::PacketReason::EXIST_CHARACTER);
    const auto coins = storeB.BuyCoin(onSecond, "cs2");   // 30 gems it no longer has
    EXPECT_FALSE(coins.ok);
    EXPECT_EQ(coins.reason, Velmor::PacketReason::LackOfGem);
    EXPECT_EQ(onSecond.gem, 10) << "the refused copy now holds what the file holds";

    // A purchase both can pay for is added to, not written over, the other's.
    ASSERT_TRUE(storeB.BuyCoin(onSecond, "cs1").ok);   // 10 gems -> 1000 coins
    EXPECT_EQ(storeA.BuyCoin(onFirst, "cs1").reason, Velmor::PacketReason::LackOfGem);  // they are gone
    ASSERT_TRUE(storeA.BuyGem(onFirst, "j1.m").ok);     // +10 gems on top of the other's spend
    const Account stored = *first.Load(onFirst.key);
    EXPECT_EQ(stored.gem, 10);
    EXPECT_EQ(stored.coin, 5000 + 1000);
    ASSERT_EQ(stored.Characters().size(), 2u);
    EXPECT_EQ(stored.Characters()[1].id, "Momo001");

    // The main character is checked against the file as well.
    const auto main = storeB.ChangeMainCharacter(onSecond, "Rex001");
    EXPECT_EQ(main.reason, Velmor::PacketReason::NOT_HAVE_CHARACTER);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
