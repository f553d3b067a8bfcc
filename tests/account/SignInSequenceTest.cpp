// The sign-in sequence end to end over the fake transport: greeting, guest sign-in, login (or
// login blocked → nickname dialog → signup → login), account updates, errors, and the connection
// giving up.
#include <gtest/gtest.h>

#include "account/AuthManager.h"
#include "account/UserManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/time/Loop.h"
#include "net/records/FacebookLogin.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::UITestWorld;

namespace {

// Eleven digits starting with a zero. Converted to a number on the way it would come back as
// 1234567890, so the id checks below also prove that it stays text.
constexpr const char* GUEST_CODE = "01234567890";

class SignInSequenceTest : public ::testing::Test {
protected:
    // Runs before each test, so each one starts connected and with the listener in place.
    void SetUp() override {
        server = world.Connect();
        // What the login panel does on the local sign-in event: send "login" with the identifier.
        EventManager::Instance().AddListener(this, &SignInSequenceTest::OnFacebookLogin, alive);
    }
    // Turns a successful local sign-in into the "login" request. Without this handler, calling
    // Login would leave the list of sent commands empty.
    void OnFacebookLogin(const FacebookLogin& e) {
        if (e.IsSuccess()) Server::Instance()->SendLogin(AuthManager::Instance().UserID());
    }

    UITestWorld world;
    Server* server = nullptr;
    Engine::LogCapture log;
    // Passed to AddListener along with the raw this pointer. As the last member it is destroyed
    // first, before log and world.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST_F(SignInSequenceTest, AGuestWithoutAnAccountSignsUpAndLogsIn) {
    world.Receive(R"({"cmd":"connected","result":"1"})");
    ASSERT_TRUE(world.ui->mFBLoginBtn);

    AuthManager::Instance().Login(AuthType::Guest, GUEST_CODE);
    ASSERT_EQ(world.SentCommands(), std::vector<std::string>{"login"});
    EXPECT_EQ(world.SentRequests()[0].at("id").as_string(), GUEST_CODE);  // the code itself, leading zero kept

    // The server knows no account for this code, and the client answers by opening the nickname
    // dialog instead of showing an error.
    world.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    ASSERT_TRUE(world.ui->mDialogNickname);

    server->SignUp("Mori", "Dodo001");  // the nickname dialog's request
    EXPECT_EQ(world.SentRequests()[1].at("id").as_string(), GUEST_CODE);

    world.Receive(R"({"cmd":"signup","result":"1"})");
    EXPECT_FALSE(world.ui->mDialogNickname);
    // The test calls neither SendLogin nor Login a second time: the successful signup answer
    // itself makes the client send the last "login".
    ASSERT_EQ(world.SentCommands(), (std::vector<std::string>{"login", "signup", "login"}));
    EXPECT_EQ(world.SentRequests()[2].at("id").as_string(), GUEST_CODE);

    // The user field is a string that itself holds JSON, so its inner quotes are escaped and it
    // has to be parsed a second time.
    world.Receive(R"({"cmd":"login","result":"1","user":"{\"id\":\"acc-1\",\"nickname\":\"Mori\",\"coin\":5}"})");
    EXPECT_EQ(UserManager::Instance().Nickname(), "Mori");
    EXPECT_TRUE(world.ui->mMainUIPanel);
    EXPECT_TRUE(world.ui->mTopbarPanel);

    // The main menu's start button: "enterlobby" names the player by the same identifier.
    server->EnterLobby();
    EXPECT_EQ(world.SentRequests().back().at("id").as_string(), GUEST_CODE);
}

TEST_F(SignInSequenceTest, AFailedLoginAnswerChangesNothing) {
    AuthManager::Instance().Login(AuthType::Guest, GUEST_CODE);
    // The failed answer has no user field. It is logged, and the main menu stays closed.
    world.Receive(R"({"cmd":"login","result":"-1"})");
    EXPECT_TRUE(log.Has("LOGIN FAIL"));
    EXPECT_FALSE(world.ui->mMainUIPanel);
}

TEST_F(SignInSequenceTest, AnErrorShowsTheReasonsDisplayString) {
    // The display text is looked up under "PacketReason_" plus the name of the reason; reason 2
    // leads to EXIST_NICKNAME.
    TableManager::Instance().Strings["PacketReason_EXIST_NICKNAME"] = "That nickname is taken";
    world.Receive(R"({"cmd":"error","result":"-1","reason":"2"})");
    ASSERT_TRUE(world.ui->mCommonPopup);
    auto shown = UITestWorld::RecordOf<UICommonPopupData>(world.ui->mCommonPopup.Get());
    EXPECT_EQ(shown->Desc, "That nickname is taken");
    EXPECT_NE(Server::Instance(), nullptr);  // shown, never acted upon
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
}

TEST_F(SignInSequenceTest, ADuplicateLoginClosesTheConnectionAndQuitsOnOk) {
    world.Receive(R"({"cmd":"error","result":"-1","reason":"12"})");
    ASSERT_TRUE(world.ui->mCommonPopup);
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    // The closing is checked only after a frame has run, while the popup is already there before
    // it.
    world.engine.Frame();
    EXPECT_EQ(Server::Instance(), nullptr);
    EXPECT_TRUE(world.transport.Closed());
    auto shown = UITestWorld::RecordOf<UICommonPopupData>(world.ui->mCommonPopup.Get());
    // Both the record and its callback are checked before the call, since the quit request comes
    // from Ok and not from the error itself.
    ASSERT_TRUE(shown && shown->Ok);
    shown->Ok();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

TEST_F(SignInSequenceTest, AConnectionThatFailsShowsTheQuitPopupWhoseOkQuits) {
    TableManager::Instance().Strings[std::string(Server::QUIT_TEXT_KEY)] = "Connection lost";
    // The transport's failure is noticed in the next frame, so the popup is looked for only after
    // Frame. Its text comes from the string table, not from "connection reset".
    world.transport.Fail("connection reset");
    world.engine.Frame();
    ASSERT_TRUE(world.ui->mCommonPopup);
    auto shown = UITestWorld::RecordOf<UICommonPopupData>(world.ui->mCommonPopup.Get());
    EXPECT_EQ(shown->Title, "Error");
    EXPECT_EQ(shown->Desc, "Connection lost");
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());  // until the player confirms
    ASSERT_TRUE(shown->Ok);
    shown->Ok();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

}  // namespace
