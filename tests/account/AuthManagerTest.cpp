// The account manager: saved options, guest and social sign-in, the cover callback, the friend
// list; the offline provider; the account data.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "account/AuthManager.h"
#include "account/UserManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/social/OfflineSocialLogin.h"
#include "net/Server.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"
#include "net/EventManager.h"
#include "net/records/FacebookLogin.h"

using namespace Velmor;

namespace {

// A social SDK whose answers the test decides.
class ScriptedSocial : public Engine::ISocialLogin {
public:
    // Answers before it returns. The initialized flag is set before onInit runs, so a callback
    // that asks IsInitialized gets the scripted answer. The cover callback is kept for the test to
    // call.
    void Init(InitDelegate onInit, GameShownDelegate onHide) override {
        hide = std::move(onHide);
        initialized = initSucceeds;
        if (onInit) onInit();
    }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    // The login state changes before the callback runs, so a token can be read from inside it. A
    // refused sign-in is reported as cancelled, with no error text set.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const Engine::SocialLoginResult&)> callback) override {
        asked = permissions;
        loggedIn = loginSucceeds;
        Engine::SocialLoginResult r;
        r.Cancelled = !loginSucceeds;
        r.RawResult = loginSucceeds ? "ok" : "cancelled";
        callback(r);
    }
    // Has a token only after a successful sign-in; its permissions are the ones last asked for.
    std::optional<Engine::SocialAccessToken> CurrentAccessToken() const override {
        if (!loggedIn) return std::nullopt;
        return Engine::SocialAccessToken{"token-1", "555000111", asked};
    }
    // Records the query and answers at once with graphAnswer, whatever the query or the HTTP
    // method.
    void API(const std::string& query, Engine::HttpMethod, std::function<void(const Engine::SocialGraphResult&)> cb) override {
        queries.push_back(query);
        cb(graphAnswer);
    }

    // The first two flags are set by the test to choose the outcome; the other two are the state
    // that follows from it.
    bool initSucceeds = true, loginSucceeds = true, initialized = false, loggedIn = false;
    std::vector<std::string> asked, queries;
    // The first field is the error text and the second the raw answer, so the default is a success
    // with one friend.
    Engine::SocialGraphResult graphAnswer{"", R"({"data":[{"id":"7","name":"Friend"}]})"};
    GameShownDelegate hide;
};

class AuthManagerTest : public ::testing::Test {
protected:
    // The event manager is a shared instance while each test gets a new fixture, so the listener
    // is registered with alive, a token that goes when the fixture does.
    void SetUp() override {
        EventManager::Instance().AddListener(this, &AuthManagerTest::OnFacebookLogin, alive);
    }
    // The id is read inside the handler to prove that it was already set when the event was
    // raised, not just by the time Login returned.
    void OnFacebookLogin(const FacebookLogin& e) {
        results.push_back(e.GetResult());
        idAtEvent = AuthManager::Instance().UserID();
    }
    // The tests call this before AuthManager::Init so that Init starts the scripted SDK. The test
    // and the manager share one object, so answers can still be changed later.
    std::shared_ptr<ScriptedSocial> UseScripted() {
        auto sdk = std::make_shared<ScriptedSocial>();
        AuthManager::Instance().SetSocialLogin(sdk);
        return sdk;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the log
    // capture and the token.
    Engine::TestEngine engine;
    Engine::LogCapture log;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<PacketResult> results;
    std::string idAtEvent;
};

TEST_F(AuthManagerTest, FirstStartWritesBothOptionsOnAndAStoredZeroTurnsSoundOff) {
    AuthManager* auth = &AuthManager::Instance();
    auth->Init();
    // The fallback of -1 tells a stored value from a missing key: a result of 1 can only come from
    // Init having written it.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OPTION_SOUND", -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OPTION_PUSHNOTI", -1), 1);
    EXPECT_TRUE(auth->gameConfig.sound);
    EXPECT_TRUE(auth->gameConfig.pushNoti);

    Engine::PlayerPrefs::SetInt("OPTION_SOUND", 0);
    Engine::PlayerPrefs::SetInt("OPTION_PUSHNOTI", 7);  // anything but 1 is off
    auth->LoadGameConfig();
    EXPECT_FALSE(auth->gameConfig.sound);
    EXPECT_FALSE(auth->gameConfig.pushNoti);

    // Saving writes both options as 0 or 1, so the 7 stored above, loaded as off, is replaced with
    // 0.
    auth->gameConfig.Sound(true);
    auth->SaveGameConfig();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OPTION_SOUND"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OPTION_PUSHNOTI"), 0);
}

TEST_F(AuthManagerTest, AGuestSignInKeepsTheCodeAsGivenAndRaisesTheLocalEventAtOnce) {
    AuthManager* auth = &AuthManager::Instance();
    auth->Init();
    auth->Login(AuthType::Guest, "01234567890");
    // ASSERT stops the test here if no event came; results[0] on an empty vector would be
    // undefined.
    ASSERT_EQ(results.size(), 1u);  // before Login returned
    EXPECT_EQ(results[0], PacketResult::SUCCESS);
    EXPECT_EQ(idAtEvent, "01234567890");  // leading zero kept
    EXPECT_TRUE(auth->IsLogin());
    EXPECT_EQ(auth->Auth(), AuthType::Guest);
    EXPECT_TRUE(log.Has("Login().....!=AuthType.Facebook"));
    // The sample friend list: five placeholder people whose pictures stay on this machine.
    ASSERT_EQ(auth->getFriendList().size(), 5u);
    for (const auto& person : auth->getFriendList()) {
        const std::string url(person.at("picture").at("data").at("url").as_string());
        // Calling rfind with position 0 only tries the start of the text, so a result of 0 means
        // that the URL begins with this prefix.
        EXPECT_EQ(url.rfind("https://127.0.0.1:", 0), 0u) << url;
    }
}

TEST_F(AuthManagerTest, TheSampleFriendPicturesAreOnTheServerInUse) {
    struct Case {
        const char* endpoint;
        const char* origin;
    };
    for (Case c : {Case{"wss://127.0.0.1:9443/", "https://127.0.0.1:9443/bundles/sample/"},
                   Case{"wss://[::1]:8500/game", "https://[::1]:8500/bundles/sample/"},
                   Case{"wss://play.example:7000", "https://play.example:7000/bundles/sample/"}}) {
        Server::SetEndpoint(c.endpoint);
        AuthManager* auth = &AuthManager::Instance();
        // Each pass signs in again, because the sample list has to be made for the endpoint just
        // set.
        auth->Login(AuthType::Guest, "01234567890");
        ASSERT_EQ(auth->getFriendList().size(), 5u);
        for (const auto& person : auth->getFriendList()) {
            const std::string url(person.at("picture").at("data").at("url").as_string());
            EXPECT_EQ(url.rfind(c.origin, 0), 0u) << url;
        }
    }
    // The endpoint is static state of Server and would otherwise carry over into later tests.
    Server::SetEndpoint(std::string(Server::DEFAULT_ENDPOINT));
}

// Login gets an empty code here, so the user id and token checked below can only come from the
// SDK's access token.
TEST_F(AuthManagerTest, ASocialSignInAsksTheThreePermissionsAndRequestsFriends) {
    auto sdk = UseScripted();
    AuthManager* auth = &AuthManager::Instance();
    auth->Init();
    auth->Login(AuthType::Facebook, "");
    EXPECT_EQ(sdk->asked, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], PacketResult::SUCCESS);
    EXPECT_EQ(auth->UserID(), "555000111");
    EXPECT_EQ(auth->Token(), "token-1");
    EXPECT_TRUE(log.Has("555000111"));
    EXPECT_TRUE(log.Has("user_friends"));
    EXPECT_EQ(sdk->queries, std::vector<std::string>{"/me/friends?fields=id,name,picture"});
    EXPECT_EQ(auth->getFriendList().size(), 1u);
}

TEST_F(AuthManagerTest, ACancelledSocialSignInFailsButStillRequestsFriends) {
    auto sdk = UseScripted();
    // Makes the SDK answer with Cancelled and hold no token.
    sdk->loginSucceeds = false;
    AuthManager* auth = &AuthManager::Instance();
    auth->Init();
    auth->Login(AuthType::Facebook, "");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], PacketResult::FAILED);
    EXPECT_TRUE(log.Has("User cancelled login"));
    // The friend request goes out whatever the outcome of the sign-in.
    EXPECT_EQ(sdk->queries.size(), 1u);
    EXPECT_FALSE(auth->IsLogin());
}

TEST_F(AuthManagerTest, TheSdkCoverFreezesGameTimeAndAFailedInitIsLogged) {
    auto sdk = UseScripted();
    sdk->initSucceeds = false;
    AuthManager::Instance().Init();
    EXPECT_TRUE(log.Has("Failed to Initialize the Facebook SDK"));
    // The callback's argument tells whether the game is shown: false stops game time and true sets
    // the scale back to 1.
    sdk->hide(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // One second passes at scale 0, which adds 1.0 × 0 = 0 to game time.
    engine.Advance(1.0);
    EXPECT_EQ(Engine::Time::time(), 0.0);  // game time stood still
    sdk->hide(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(AuthManagerTest, AFailedFriendRequestKeepsTheOldList) {
    auto sdk = UseScripted();
    AuthManager* auth = &AuthManager::Instance();
    auth->Init();
    auth->Login(AuthType::Guest, "12345678901");  // the sample list
    // An error text with an empty answer stands for a failed request; the five sample friends from
    // the guest sign-in must survive it.
    sdk->graphAnswer = {"network down", ""};
    auth->RequestFriends();
    EXPECT_TRUE(log.Has("Error : network down"));
    EXPECT_EQ(auth->getFriendList().size(), 5u);
}

// Only a data field that is null gives no value at all. A missing field, a field of the wrong type
// and text that is not JSON each give an empty list.
TEST(AuthManagerParsing, FriendListAnswers) {
    Engine::LogCapture log;
    EXPECT_EQ(AuthManager::Parsing(R"({"data":[{"id":"1"},{"id":"2"}]})")->size(), 2u);
    EXPECT_EQ(AuthManager::Parsing(R"({"summary":{}})")->size(), 0u);  // no data: empty
    EXPECT_FALSE(AuthManager::Parsing(R"({"data":null})").has_value());
    EXPECT_EQ(AuthManager::Parsing("not json")->size(), 0u);  // logged, read as empty
    EXPECT_EQ(AuthManager::Parsing(R"({"data":"x"})")->size(), 0u);
}

TEST(OfflineSocialLogin, SignsInAsOneDeviceIdentityAndReadsTheFriendFile) {
    Engine::TestEngine engine;
    const auto file = std::filesystem::temp_directory_path() / "velmor_offline_friends_test.json";
    {
        std::ofstream out(file);
        out << R"({"data":[{"id":"42","name":"Local Friend"}],"summary":{"total_count":1}})";
    }
    Engine::OfflineSocialLogin sdk(file.string());
    std::vector<bool> covers;
    // No init callback is given, which the provider has to accept. The cover calls are collected
    // in order for the check after sign-in.
    sdk.Init(nullptr, [&](bool shown) { covers.push_back(shown); });
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.CurrentAccessToken().has_value());

    // The flag proves that the callback ran; an expectation inside a callback that is never called
    // would pass unnoticed.
    bool called = false;
    sdk.LogInWithReadPermissions({"public_profile"}, [&](const Engine::SocialLoginResult& r) {
        called = true;
        EXPECT_TRUE(r.Error.empty());
    });
    EXPECT_TRUE(called);
    // Signing in covers the game and uncovers it again, both before the call returns.
    EXPECT_EQ(covers, (std::vector<bool>{false, true}));
    ASSERT_TRUE(sdk.CurrentAccessToken().has_value());
    const std::string id = sdk.CurrentAccessToken()->UserId;
    EXPECT_EQ(id.size(), 16u);
    // The identity is kept in the player preferences, so it must equal both the token's user id
    // and what DeviceId returns.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SOCIAL_DEVICE_ID"), id);
    EXPECT_EQ(Engine::OfflineSocialLogin::DeviceId(), id);  // the same identity every time

    std::string raw;
    sdk.API("/me/friends?fields=id,name,picture", Engine::HttpMethod::GET,
            [&](const Engine::SocialGraphResult& r) { raw = r.RawResult; });
    // The provider hands out the file's text in the form the manager's parser reads, so one entry
    // in the file becomes one friend.
    EXPECT_EQ(AuthManager::Parsing(raw)->size(), 1u);

    std::string error;
    // The folder exists but the file does not: a missing friend file has to be reported as an
    // error, not as an empty list.
    sdk.SetFriendListPath((file.parent_path() / "velmor_no_such_friends.json").string());
    sdk.API("/me/friends", Engine::HttpMethod::GET, [&](const Engine::SocialGraphResult& r) { error = r.Error; });
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(file);
}

TEST(UserManager, ReplacesTheAccountAndKeepsItOnABadText) {
    Engine::TestEngine engine;
    Engine::LogCapture log;
    UserManager* user = &UserManager::Instance();
    // Numbers may come as JSON numbers or as strings, as gem does here. The marble balance,
    // 9000000000, is above the 32-bit limit of 2147483647 and so needs a 64-bit field.
    user->UserParse(R"({"USERKEY":"k","id":"acc-9","Nickname":"Mori","main_character":"c-2","marble":"9000000000",
        "coin":12,"gem":"3","platform":"guest","create":"2026-01-01","last":"2026-02-02",
        "inventory":{"item":[{}],"dice":[],"character":[
          {"uuid":"c-1","category":0,"id":"Dodo001","count":1,"level":2,"exp":30},
          {"uuid":"c-2","id":"Tiki001","level":1},
          {"uuid":"c-1","id":"Nina001"}]}})");
    EXPECT_EQ(user->UID(), "acc-9");
    EXPECT_EQ(user->Nickname(), "Mori");  // read by name in any letter case
    EXPECT_EQ(user->Marble(), 9000000000LL);
    EXPECT_EQ(user->Gem(), 3);
    EXPECT_EQ(user->LastLoginDate(), "2026-02-02");
    ASSERT_TRUE(user->inventory);
    // An empty object still counts as one item.
    EXPECT_EQ(user->inventory->item.size(), 1u);
    // ASSERT, because the next lines use the pointer.
    ASSERT_NE(user->GetCharItem("c-1"), nullptr);
    EXPECT_EQ(user->GetCharItem("c-1")->id, "Dodo001");  // the first of two with that uuid
    EXPECT_EQ(user->GetCharItem("c-1")->exp, 30);
    EXPECT_EQ(user->GetCharItem("nope"), nullptr);

    // Empty text fails to parse; the failure is logged and the earlier account stays.
    user->UserParse("");
    EXPECT_TRUE(log.Contains("User Parsing Error : "));
    EXPECT_EQ(user->UID(), "acc-9");

    // A text that parses replaces the account instead of merging with it, so the earlier inventory
    // is gone and a lookup in it gives null.
    user->UserParse(R"({"id":"acc-10"})");
    EXPECT_EQ(user->UID(), "acc-10");
    EXPECT_FALSE(user->inventory);  // no inventory: none
    EXPECT_EQ(user->GetCharItem("c-1"), nullptr);
}

}  // namespace
