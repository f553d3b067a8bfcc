// The game manager's player table and room fields, the local player, and the ready-room handlers.
#include <gtest/gtest.h>

#include "account/UserManager.h"
#include "engine/log/Log.h"
#include "model/GameInfo.h"
#include "model/MyInfo.h"
#include "ui/UIEvents.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::NotiCounter;
using VelmorTest::UITestWorld;

namespace {

// Tests put player records into the manager directly or push server JSON through
// UITestWorld::Feed, then read the result back from the player table, the panels, the captured log
// or a notification counter. A counter has to exist before the message whose events it counts.
// This helper writes one seat number into both Position and iColor, and readiness defaults to
// Init. The last test stands apart: it uses a bare engine and the MyInfo and GameInfo singletons
// instead of the fixture.
PlayerData Player(const std::string& id, int seat, GameReady ready = GameReady::Init) {
    PlayerData p;
    p.ID = id;
    p.Position = seat;
    p.iColor = seat;
    p.ReadyState = ready;
    return p;
}

class GameManagerTest : public ::testing::Test {
protected:
    UITestWorld world;
    // Taken from world, so it must stay declared after it: members are initialised in declaration
    // order. The log capture comes last and therefore covers only what happens once the world is
    // up.
    GameManager* game = world.game;
    Engine::LogCapture log;
};

TEST_F(GameManagerTest, TheTableKeepsInsertionOrderAndRemovesByTheRecordsId) {
    game->SetUserData(Player("a", 0), "a");
    game->SetUserData(Player("b", 1), "b");
    game->SetUserData(Player("a", 2), "a");  // replaced in place
    // Three calls but two keys: the second "a" overwrites slot 0, whose seat goes from 0 to 2, and
    // "b" stays behind it.
    ASSERT_EQ(game->UserDatas().size(), 2u);
    EXPECT_EQ(game->UserDatas()[0].first, "a");
    EXPECT_EQ(game->UserDatas()[0].second.Position, 2);

    // Removal matches the stored record's ID, not the key it is stored under.
    game->SetUserData(Player("c", 3), "key-c");
    // No record carries the ID "key-c", so the size stays 3. Only the call with "c" takes the
    // entry out.
    game->RemoveUserData("key-c");
    EXPECT_EQ(game->UserDatas().size(), 3u);
    game->RemoveUserData("c");
    EXPECT_EQ(game->UserDatas().size(), 2u);
    game->RemoveUserData("nobody");
    EXPECT_EQ(game->UserDatas().size(), 2u);
}

TEST_F(GameManagerTest, LookupsBySeatAndByUserIdentifier) {
    game->SetUserData(Player("a", 0), "a");
    game->SetUserData(Player("b", 3), "b");
    // The search compares Position, not the index in the table: "b" sits at index 1 but is found
    // under seat 3, and asking for 1 gives null. Seats nobody holds, including a negative one,
    // also give null.
    ASSERT_NE(game->GetUserData(3), nullptr);
    EXPECT_EQ(game->GetUserData(3)->ID, "b");
    EXPECT_EQ(game->GetUserData(1), nullptr);
    EXPECT_EQ(game->GetUserData(4), nullptr);
    EXPECT_EQ(game->GetUserData(-1), nullptr);

    // Both misses return null, but they log different lines, so an empty identifier can be told
    // apart from one that matches no entry.
    EXPECT_EQ(game->GetUserDataReferUID(""), nullptr);
    EXPECT_TRUE(log.Has("[GameManager.GetUserDataReferUID] UID was empty"));
    EXPECT_EQ(game->GetUserDataReferUID("zz"), nullptr);
    EXPECT_TRUE(log.Has("Not found UserHudData refer uid"));
    EXPECT_NE(game->GetUserDataReferUID("a"), nullptr);
}

TEST_F(GameManagerTest, TheLocalPlayerIsTheAccountIdOfTheLoginAnswerNotTheGuestCode) {
    AuthManager::Instance().Login(AuthType::Guest, "01234567890");
    // A server that keeps the guest code to itself names the account by its own id.
    UITestWorld::Feed(R"({"cmd":"login","result":"1","user":"{\"id\":\"acc-77\"}"})");
    // Both candidates are in the table at different seats, so picking the guest code by mistake
    // would show up as seat 2 instead of 1.
    game->SetUserData(Player("acc-77", 1), "acc-77");
    game->SetUserData(Player("01234567890", 2), "01234567890");  // someone else's record
    game->OwnerID = "acc-77";
    ASSERT_NE(game->GetMyUserData(), nullptr);
    EXPECT_EQ(game->GetMyUserData()->Position, 1);
    EXPECT_TRUE(game->PlayerIsOwner());

    // A server whose account id is the guest code works the same way.
    UITestWorld::Feed(R"({"cmd":"login","result":"1","user":"{\"id\":\"01234567890\"}"})");
    // The table and OwnerID are unchanged here. The new login answer alone moves the local player
    // from seat 1 to seat 2 and ends the ownership, so the identity must follow the latest answer.
    ASSERT_NE(game->GetMyUserData(), nullptr);
    EXPECT_EQ(game->GetMyUserData()->Position, 2);
    EXPECT_FALSE(game->PlayerIsOwner());
}

TEST_F(GameManagerTest, AllReadyNeedsEverySeatFilledAndReady) {
    game->Maxium = 4;
    for (int i = 0; i < 3; ++i) game->SetUserData(Player("p" + std::to_string(i), i, GameReady::Set), "p" + std::to_string(i));
    // Everyone present is ready, but 3 of 4 seats are taken. Checking only the players in the
    // table would wrongly pass.
    EXPECT_FALSE(game->IsAllReady());
    // Now the room is full and one player is still in Init. Storing p3 again under the same key
    // flips the answer without adding a fifth entry.
    game->SetUserData(Player("p3", 3, GameReady::Init), "p3");
    EXPECT_FALSE(game->IsAllReady());
    game->SetUserData(Player("p3", 3, GameReady::Set), "p3");
    EXPECT_TRUE(game->IsAllReady());
}

TEST_F(GameManagerTest, AReadyBroadcastSetsThePlayersFlagAndRedraws) {
    NotiCounter<UIEvent::ReadyState> redraws;
    game->SetUserData(Player("a", 0), "a");
    UITestWorld::Feed(R"({"cmd":"bct_noti_ready","result":"1","id":"a","state":"set"})");
    EXPECT_EQ(game->GetUserDataReferUID("a")->ReadyState, GameReady::Set);
    EXPECT_EQ(redraws.count, 1);
    // An unrecognised state still counts as an update for a known player: the flag falls back to
    // Init and a second redraw is sent.
    UITestWorld::Feed(R"({"cmd":"bct_noti_ready","result":"1","id":"a","state":"SET"})");
    EXPECT_EQ(game->GetUserDataReferUID("a")->ReadyState, GameReady::Init);  // only "set" is ready
    EXPECT_EQ(redraws.count, 2);
    UITestWorld::Feed(R"({"cmd":"bct_noti_ready","result":"1","id":"stranger","state":"set"})");
    EXPECT_EQ(redraws.count, 2);  // not in the room: ignored
}

TEST_F(GameManagerTest, ReadyAllAndEnteringTheGame) {
    NotiCounter<UIEvent::ReadyAll> readyAll;
    NotiCounter<UIEvent::ReadyState> readyState;
    UITestWorld::Feed(R"({"cmd":"ready_all","result":"1"})");
    EXPECT_TRUE(log.Has("[RECV] ReadAll"));
    EXPECT_EQ(readyAll.count, 1);

    // Both panels are opened first, so that finding them gone later proves that entering the game
    // closed them.
    world.ui->ShowUI_PanelReadyUI();
    world.ui->ShowUI_PanelTopBar();
    EXPECT_EQ(game->Phase(), GamePhase::None);
    // Has to be set before enter_game arrives, because the handler copies it over each player's
    // money: 9000000 becomes 100000 in both Marble and Total.
    game->BuyIn = 100000;
    auto rich = Player("a", 0);
    rich.Marble = rich.Total = 9000000;   // the account's money, as the room told it
    game->SetUserData(rich, "a");
    UITestWorld::Feed(R"({"cmd":"enter_game","result":"1"})");
    EXPECT_EQ(game->Phase(), GamePhase::Ready);
    EXPECT_EQ(game->GetUserDataReferUID("a")->Marble, 100000);   // the game's money is the buy-in
    EXPECT_EQ(game->GetUserDataReferUID("a")->Total, 100000);
    EXPECT_FALSE(world.ui->mPanelReady);
    EXPECT_FALSE(world.ui->mTopbarPanel);
    ASSERT_TRUE(world.ui->mLoadingPanel);
    EXPECT_TRUE(UITestWorld::RecordOf<UICommonData>(world.ui->mLoadingPanel.Get()));
    // The counter has been running since the start of the test, so both messages together raise
    // exactly one redraw.
    EXPECT_EQ(readyState.count, 1);
}

TEST_F(GameManagerTest, GameEndDestroysTheGamePanelsAndShowsTheMenu) {
    world.ui->ShowUI_PanelIngameUI();
    world.ui->ShowUI_PanelLandInfo(std::make_shared<UILandInfoData>());
    // An empty ranking is enough to open the result panel; only its presence matters here.
    world.ui->ShowUI_GameResult(std::make_shared<UIGameResultData>("a", std::vector<Rank>{}));
    game->GameEnd();
    EXPECT_FALSE(world.ui->mPanelIngameUI);
    EXPECT_FALSE(world.ui->mLandInfoPanel);
    EXPECT_FALSE(world.ui->mGameResult);
    EXPECT_TRUE(world.ui->mMainUIPanel);
    EXPECT_TRUE(world.ui->mTopbarPanel);
}

TEST(GameModel, MyInfoAcceptsOnlyTheInGameStatesAndGameInfoStoresTheMap) {
    Engine::TestEngine engine;
    MyInfo* me = &MyInfo::Instance();
    EXPECT_EQ(me->m_eGameState, MyInfo::GameState::GState_Ready);
    // The return value tells whether the state was accepted. A refused state leaves the current
    // one alone, so after Robby and Max are turned down it is still AuctionEnd.
    EXPECT_TRUE(me->ChangeGameState(MyInfo::GameState::GState_AuctionEnd));
    EXPECT_FALSE(me->ChangeGameState(MyInfo::GameState::GState_Robby));
    EXPECT_FALSE(me->ChangeGameState(MyInfo::GameState::GState_Max));
    EXPECT_EQ(me->m_eGameState, MyInfo::GameState::GState_AuctionEnd);

    GameInfo* info = &GameInfo::Instance();
    info->SetDefaultInfo("Dx_Board", "Basic", 0);
    info->AddFinancialMoney(50);
    EXPECT_EQ(info->m_strMapID, "Dx_Board");
    EXPECT_EQ(info->m_strMapDataID, "Basic");
    EXPECT_EQ(info->m_iFinancialMoney, 50);
    EXPECT_EQ(GameInfo::PrizeMoney, 1000000);
}

}  // namespace
