// A database that an earlier server wrote (data/accounts-v1.db: two accounts signed up, one of
// them with a bought character, a changed main character and a sign-in) opens as it is: its
// accounts read back whole and go out as the same account object, and it takes new writes.
#include "server/TestServer.h"

#include "server/account/AccountStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace VelmorServerTest {
namespace {

using namespace VelmorServer;

// The key the fixture was written under (its credentials are kept as HMACs under it).
ServerKey FixtureKey() { return ServerKey(std::vector<unsigned char>(32, 0x5a)); }

// What that server sent as the `user` text of each account.
constexpr const char* ASH_AS_SENT =
    R"({"userKey":"83766182820c3ea6","gem":10,"marble":10000000,"coin":5123,"platform":"test",)"
    R"("id":"83766182820c3ea6","nickname":"Ash","main_character":"Momo001","create":"2027-01-03 16:00:57",)"
    R"("last":"2027-01-03 16:00:57","inventory":{"item":[],"dice":[],"character":[)"
    R"({"uuid":"Dodo001","category":0,"id":"Dodo001","count":1,"level":1,"exp":0},)"
    R"({"uuid":"Momo001","category":0,"id":"Momo001","count":1,"level":2,"exp":7}]}})";
constexpr const char* BEE_AS_SENT =
    R"({"userKey":"69544968ca7eae7b","gem":50,"marble":10000000,"coin":5000,"platform":"android",)"
    R"("id":"69544968ca7eae7b","nickname":"Bee","main_character":"Zevoze001","create":"2027-01-03 16:00:57",)"
    R"("last":"2027-01-03 16:00:57","inventory":{"item":[],"dice":[],"character":[)"
    R"({"uuid":"Zevoze001","category":0,"id":"Zevoze001","count":1,"level":1,"exp":0}]}})";

TEST(ServerAccountFile, ADatabaseOfTheFirstSchemaOpensAsItIs) {
    const auto dir = MakeTempDir("velmor-old-accounts");
    std::filesystem::copy_file(std::filesystem::path(VELMOR_SERVER_TEST_DATA) / "accounts-v1.db", dir / "accounts.db");
    {
        AccountStore store(dir / "accounts.db", FixtureKey());
        EXPECT_EQ(store.Count(), 2);
        const auto ash = store.FindByCredential("70000000001");
        const auto bee = store.FindByCredential("70000000002");
        ASSERT_TRUE(ash && bee);
        EXPECT_EQ(ash->ToJsonText(), ASH_AS_SENT);
        EXPECT_EQ(bee->ToJsonText(), BEE_AS_SENT);
        EXPECT_EQ(ash->MainCharacterLevel(), 2);
        EXPECT_EQ(store.Load(bee->key)->ToJsonText(), BEE_AS_SENT);
        EXPECT_TRUE(store.NicknameTaken("ASH"));
        EXPECT_FALSE(store.FindByCredential("70000000003"));

        // Writes go on as before: a purchase, a change of main character, a new account.
        Account changed = *bee;
        OwnedCharacter rex;
        rex.uuid = rex.id = "Rex001";
        AccountChange buy;
        buy.gem = -20;
        buy.added = &rex;
        ASSERT_TRUE(store.Apply(changed, buy));
        const std::string main = "Rex001";
        AccountChange switchMain;
        switchMain.mainCharacter = &main;
        ASSERT_TRUE(store.Apply(changed, switchMain));
        ASSERT_EQ(store.Create("70000000003", "Cy", "test", "Dodo001", StartBalance{1, 2, 3}),
                  AccountStore::CreateResult::Created);
    }
    AccountStore reopened(dir / "accounts.db", FixtureKey());
    EXPECT_EQ(reopened.Count(), 3);
    const auto bee = reopened.FindByCredential("70000000002");
    ASSERT_TRUE(bee);
    EXPECT_EQ(bee->gem, 30);
    EXPECT_EQ(bee->main_character, "Rex001");
    ASSERT_EQ(bee->Characters().size(), 2u);
    EXPECT_EQ(bee->Characters()[1].id, "Rex001");
    EXPECT_EQ(bee->Characters()[1].level, 1);
    EXPECT_EQ(reopened.FindByCredential("70000000001")->ToJsonText(), ASH_AS_SENT);
    EXPECT_EQ(reopened.FindByCredential("70000000003")->marble, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
