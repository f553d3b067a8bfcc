// The panel manager's account and lobby handlers: which screen each server message leads to.
#include <gtest/gtest.h>

#include "account/RoomManager.h"
#include "account/UserManager.h"
#include "engine/log/Log.h"
#include "engine/time/Loop.h"
#include "ui/UIEvents.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::NotiCounter;
using VelmorTest::UITestWorld;

namespace {

// Feeds server messages as JSON text through UITestWorld::Feed and checks what they lead to in the
// panel manager. The outcome is read from the manager's panel slots, from the records handed to
// the panels, from the captured log and from the account and room singletons. Feed takes no
// manager argument, so the world has to exist before a message is fed. Most tests send several
// messages in a row, and the later ones depend on the panels that the earlier ones left open or
// closed.
class UIManagerEventsTest : public ::testing::Test {
protected:
    UITestWorld world;
    // Read from world during construction, so it must stay declared after it.
    UIManager* ui = world.ui;
    Engine::LogCapture log;
};

TEST_F(UIManagerEventsTest, ConnectedShowsTheLoginButton) {
    UITestWorld::Feed(R"({"cmd":"connected","result":"1"})");
    EXPECT_TRUE(log.Has("CONNECT"));
    ASSERT_TRUE(ui->mFBLoginBtn);
    EXPECT_EQ(ui->mFBLoginBtn->name(), "LoginBTN");
}

TEST_F(UIManagerEventsTest, LoginFillsTheAccountAndShowsTheMenuOnlyOnSuccess) {
    // The user field is itself JSON inside a string. It carries an id here, so an account still
    // without one shows that a failed login's data is ignored.
    UITestWorld::Feed(R"({"cmd":"login","result":"-1","user":"{\"id\":\"x\"}"})");
    EXPECT_TRUE(log.Has("LOGIN FAIL"));
    EXPECT_EQ(UserManager::Instance().UID(), "");
    EXPECT_FALSE(ui->mMainUIPanel);

    // The result is a number here and a string in other messages, and marble is a quoted "1500"
    // that is read as 1500: both forms have to be accepted.
    UITestWorld::Feed(
        R"({"cmd":"login","result":1,"user":"{\"id\":\"acc-1\",\"nickname\":\"Mori\",\"marble\":\"1500\",\"gem\":3}"})");
    EXPECT_TRUE(log.Has("LOGIN SUCCESS"));
    EXPECT_EQ(UserManager::Instance().UID(), "acc-1");
    EXPECT_EQ(UserManager::Instance().Marble(), 1500);
    ASSERT_TRUE(ui->mMainUIPanel);
    EXPECT_TRUE(UITestWorld::RecordOf<UIMainUIData>(ui->mMainUIPanel.Get()));
    EXPECT_TRUE(ui->mTopbarPanel);
}

TEST_F(UIManagerEventsTest, OnlyAMissingAccountOpensTheNicknameDialog) {
    // Both messages report the same failed result; only the reason differs, and only reason 1
    // opens the dialog.
    UITestWorld::Feed(R"({"cmd":"loginblocked","result":"-1","reason":"3"})");
    EXPECT_FALSE(ui->mDialogNickname);
    UITestWorld::Feed(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    EXPECT_TRUE(ui->mDialogNickname);
}

TEST_F(UIManagerEventsTest, ASuccessfulSignUpClosesTheNicknameDialog) {
    // Opens the dialog first, so that the sign-up answers below have something to leave open or
    // close.
    UITestWorld::Feed(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    UITestWorld::Feed(R"({"cmd":"signup","result":"-1","reason":"2"})");
    EXPECT_TRUE(ui->mDialogNickname);  // a failed sign-up leaves the dialog open
    UITestWorld::Feed(R"({"cmd":"signup","result":"1"})");
    EXPECT_FALSE(ui->mDialogNickname);
}

TEST_F(UIManagerEventsTest, TheLobbyOpensWithItsListAndClosesOnLeave) {
    // The second room has no roomState and still counts, which gives 2.
    UITestWorld::Feed(R"({"cmd":"enterlobby","result":"1","rooms":[{"id":"r1","roomState":"0"},{"id":"r2"}]})");
    EXPECT_EQ(RoomManager::Instance().GetRoomCount(), 2);
    ASSERT_TRUE(ui->mLobbyPanel);
    UITestWorld::Feed(R"({"cmd":"leavelobby","result":"1"})");
    EXPECT_FALSE(ui->mLobbyPanel);
}

TEST_F(UIManagerEventsTest, AnAccountUpdateReplacesTheDataAndRaisesTheRefresh) {
    // Created before the message is fed, so that it is there to count the event when it is raised.
    NotiCounter<UIEvent::AccountInfoRefresh> refresh;
    UITestWorld::Feed(R"({"cmd":"update_account_info","result":"1","user":"{\"id\":\"acc-1\",\"coin\":77}"})");
    EXPECT_TRUE(log.Has("UpdateAccountInfo"));
    EXPECT_EQ(UserManager::Instance().Coin(), 77);
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(UIManagerEventsTest, AnErrorShowsItsDisplayStringAndOnlyADuplicateLoginQuits) {
    UITestWorld::Feed(R"({"cmd":"error","result":"-1","reason":"9"})");
    EXPECT_TRUE(log.Has("ErrorFunc: LackOfCoin"));
    ASSERT_TRUE(ui->mCommonPopup);
    auto shown = UITestWorld::RecordOf<UICommonPopupData>(ui->mCommonPopup.Get());
    EXPECT_EQ(shown->Title, "Error");
    EXPECT_EQ(shown->Desc, "Not Defined String");  // no display string for the key
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());

    // The first popup has to go before the next error, which would otherwise wait behind it and
    // leave the old record on screen.
    ui->HideUI_CommonPopup(true);
    UITestWorld::Feed(R"({"cmd":"error","result":"-1","reason":"12"})");
    EXPECT_TRUE(log.Has("ErrorFunc: DUPLICATE_LOGIN"));
    ASSERT_TRUE(ui->mCommonPopup);
    // The player reads the notice first: only its OK quits.
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    auto duplicate = UITestWorld::RecordOf<UICommonPopupData>(ui->mCommonPopup.Get());
    ASSERT_TRUE(duplicate && duplicate->Ok);
    EXPECT_EQ(duplicate->Title, "Error");
    // Runs the record's callback directly, standing in for the player's press on OK.
    duplicate->Ok();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

TEST_F(UIManagerEventsTest, ErrorsWaitBehindAnOpenPopupInOrderAndFloodsAreBounded) {
    ui->PopupInfo("Ranking");
    UIBase* open = ui->mCommonPopup.Get();
    UITestWorld::Feed(R"({"cmd":"error","result":"-1","reason":"9"})");
    ui->PopupError("second");
    EXPECT_EQ(ui->mCommonPopup.Get(), open);
    // The open popup is not counted: only the server's error and "second" are waiting.
    EXPECT_EQ(ui->PendingPopupCount(), 2u);

    ui->HideUI_CommonPopup(true);
    // The next waiting popup is looked for after a frame has run, not straight after the hide.
    world.engine.Frame();
    ASSERT_TRUE(ui->mCommonPopup);
    EXPECT_EQ(UITestWorld::RecordOf<UICommonPopupData>(ui->mCommonPopup.Get())->Desc, "Not Defined String");
    ui->HideUI_CommonPopup(true);
    world.engine.Frame();
    ASSERT_TRUE(ui->mCommonPopup);
    EXPECT_EQ(UITestWorld::RecordOf<UICommonPopupData>(ui->mCommonPopup.Get())->Desc, "second");
    ui->HideUI_CommonPopup(true);
    world.engine.Frame();
    EXPECT_FALSE(ui->mCommonPopup);

    // A hostile server's stream of errors behind one open popup: a few wait, the rest are dropped,
    // but a notice that carries its own action still waits.
    ui->PopupInfo("open");
    for (int i = 0; i < 1000; ++i) ui->PopupError("flood " + std::to_string(i));
    // Passes a record whose last argument is a callback, which is what lets this notice wait
    // although the flood has already filled the queue.
    ui->PopupError("quit", std::make_shared<UICommonPopupData>(false, "Error", "quit", nullptr, nullptr, [] {}));
    EXPECT_LE(ui->PendingPopupCount(), 9u);
    int shown = 0;
    std::string last;
    // Shows and closes the popups one by one until a frame brings up no new one. The text is read
    // before the hide, which empties the slot.
    while (ui->mCommonPopup) {
        last = UITestWorld::RecordOf<UICommonPopupData>(ui->mCommonPopup.Get())->Desc;
        ++shown;
        ui->HideUI_CommonPopup(true);
        world.engine.Frame();
    }
    EXPECT_EQ(last, "quit");
    // One open popup plus nine waiting: eight of the 1000 flood errors and the "quit" notice,
    // which comes last.
    EXPECT_EQ(shown, static_cast<int>(1 + 9));
}

}  // namespace
