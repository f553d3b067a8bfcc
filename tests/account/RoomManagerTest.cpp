// The lobby list rules and the player's own room: made, joined, entered, left and exited.
#include <gtest/gtest.h>

#include "account/RoomManager.h"
#include "account/UserManager.h"
#include "engine/log/Log.h"
#include "ui/UIEvents.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::NotiCounter;
using VelmorTest::UITestWorld;

namespace {

// Builds one room entry as the server sends it. State and buyin are quoted strings, while level,
// maximum and current are plain numbers, so the parser has to take both forms. The id is inserted
// unescaped and also forms the title: "r1" gives the title "Tr1". Ids must therefore hold no
// quotes or backslashes.
std::string RoomObject(const std::string& id, const std::string& state = "0", int current = 1, int maximum = 4) {
    return R"({"roomState":")" + state + R"(","id":")" + id + R"(","title":"T)" + id + R"(","owner":"o","buyin":"50000","level":2,"maximum":)" +
           std::to_string(maximum) + R"(,"current":)" + std::to_string(current) + "}";
}

// Three array elements that mix forms on purpose: Index as a number and as the string "2", marble
// as a string and as a number, state in lower and upper case, and a null in the middle. Tests that
// feed it expect two players, so adding an element changes their size checks.
std::string Players() {
    return R"([{"Index":0,"id":"acc-1","nickname":"Mori","charInfo":{"charid":"Dodo001","level":2},"marble":"300000","state":"set"},
               null,
               {"Index":"2","id":"acc-2","nickname":"Tan","marble":300000,"state":"SET"}])";
}

class RoomManagerTest : public ::testing::Test {
protected:
    // Reads the list by index, not by id, so a comparison with the result checks the order of the
    // rooms as well as which ones are there.
    std::vector<std::string> ListedIds() {
        std::vector<std::string> ids;
        for (int i = 0; i < rooms->GetRoomCount(); ++i) ids.push_back(rooms->GetRoomWithIndex(i)->id);
        return ids;
    }

    // Declared first because members are initialised in declaration order: game below copies a
    // pointer out of world, so world must already be built.
    UITestWorld world;
    RoomManager* rooms = &RoomManager::Instance();
    GameManager* game = world.game;
    Engine::LogCapture log;
};

TEST_F(RoomManagerTest, TheLobbyListKeepsTheFirstOfADuplicateAndCountsEveryEntry) {
    // Four entries, the third repeating r1 with state "1". The different state is what shows which
    // of the two r1 entries was kept.
    UITestWorld::Feed(R"({"cmd":"enterlobby","result":"1","rooms":[)" + RoomObject("r1") + "," + RoomObject("r2") + "," +
                      RoomObject("r1", "1") + "," + RoomObject("r3") + "]}");
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_EQ(rooms->Find("r1")->state, "0");  // the first entry is kept
    // Places count from 1 in the answer: r1 is 1, r2 is 2, the repeated r1 uses up 3, and r3 gets
    // 4 although it is only third in the list.
    EXPECT_EQ(rooms->Find("r3")->RoomNum, 4);   // the skipped entry still counts
    EXPECT_EQ(rooms->Find("r2")->buyin, "50000");
    EXPECT_EQ(rooms->Find("r2")->maximumUser, 4);
    // With three rooms the valid indices are 0 to 2, so -1 and 3 are the nearest ones outside;
    // both give null.
    EXPECT_EQ(rooms->GetRoomWithIndex(-1), nullptr);
    EXPECT_EQ(rooms->GetRoomWithIndex(3), nullptr);
    EXPECT_EQ(rooms->Find("none"), nullptr);
    EXPECT_TRUE(log.Has("[RoomManager.Find] Not found room Ids : none"));

    // A later list replaces the whole list.
    UITestWorld::Feed(R"({"cmd":"enterlobby","result":"1","rooms":[)" + RoomObject("r9") + "]}");
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"r9"});
}

TEST_F(RoomManagerTest, CreatedAndUpdatedRoomsGoToTheEndAndDeletedOnesLeave) {
    // Counts the refresh events from here on. The enterlobby answer that follows raises none: the
    // count is still only 2 after one update and one creation.
    NotiCounter<UIEvent::RoomListRefresh> refresh;
    UITestWorld::Feed(R"({"cmd":"enterlobby","result":"1","rooms":[)" + RoomObject("r1") + "," + RoomObject("r2") + "]}");
    UITestWorld::Feed(R"({"cmd":"updateroom","result":"1","roominfo":)" + RoomObject("r1", "0", 3) + "}");
    // An update takes the room out of its place and appends it, so r1, r2 becomes r2, r1.
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"r2", "r1"}));
    // A room that came by an update has no place in a list answer, so its number is 0 where the
    // lobby list had given it one.
    EXPECT_EQ(rooms->Find("r1")->RoomNum, 0);
    EXPECT_EQ(rooms->Find("r1")->currentUser, 3);
    // The id r2 is already listed, so this checks that creation replaces the entry and moves it to
    // the end without leaving a second r2.
    UITestWorld::Feed(R"({"cmd":"createroom","result":"-1","roominfo":)" + RoomObject("r2", "1") + "}");  // any result
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(rooms->Find("r2")->state, "1");
    EXPECT_EQ(refresh.count, 2);

    // Deleting an id that is not listed is logged and raises no refresh, so the count below stays
    // at 2.
    UITestWorld::Feed(R"({"cmd":"deleteroom","result":"1","id":"r9"})");
    EXPECT_TRUE(log.Has("[RoomManager.DestroyRoom] Not found room Ids : r9"));
    EXPECT_EQ(refresh.count, 2);
    UITestWorld::Feed(R"({"cmd":"deleteroom","result":"-1","id":"r1"})");  // success only
    EXPECT_EQ(rooms->GetRoomCount(), 2);
    UITestWorld::Feed(R"({"cmd":"deleteroom","result":"1","id":"r1"})");
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"r2"});
    // One update, one creation and one successful deletion make 3; the unknown id and the failed
    // answer added nothing.
    EXPECT_EQ(refresh.count, 3);
}

TEST_F(RoomManagerTest, MakingARoomFillsTheRoomAndOpensTheReadyRoom) {
    NotiCounter<UIEvent::MakeRoom> made;
    // The pointer is kept so that the later check can tell the same hidden menu from a newly
    // created one.
    UIBase* menu = world.ui->ShowUI_PanelMainUI();
    // A leftover player from an earlier table. If the answer were merged with the old table, the
    // size below would be 3, not 2.
    game->SetUserData(PlayerData(), "stale");
    // This answer spells its fields differently from joinroom: the count is "currentuser" rather
    // than "current", and maximum is a string here but a number there.
    UITestWorld::Feed(R"({"cmd":"makeroom","result":"1","postion":"0","roominfo":{"owner":"acc-1","enterid":"e",
        "currentuser":1,"maximum":"2","map":"Basic","id":"room-5","buyin":"50000","players":)" + Players() + "}}");
    EXPECT_TRUE(log.Has("ENTERROOM"));
    EXPECT_EQ(game->GameID, "room-5");
    EXPECT_EQ(game->OwnerID, "acc-1");
    EXPECT_EQ(game->MapID, "Basic");
    // The buy-in arrives as the string "50000" and is stored as a number.
    EXPECT_EQ(game->BuyIn, 50000);
    EXPECT_EQ(game->Maxium, 2);
    EXPECT_EQ(game->Current, 1);
    ASSERT_EQ(game->UserDatas().size(), 2u);  // exactly the answer's players; the null entry skipped
    // The seat comes from the entry's own Index, here the string "2", and not from its place in
    // the table, which is 1.
    EXPECT_EQ(game->UserDatas()[1].second.HudPos, 2);
    // The ready state is matched by case: "set" is read as Set, while "SET" for acc-2 is not
    // recognised and stays at Init.
    EXPECT_EQ(game->GetUserDataReferUID("acc-1")->ReadyState, GameReady::Set);
    EXPECT_EQ(game->GetUserDataReferUID("acc-2")->ReadyState, GameReady::Init);
    EXPECT_TRUE(world.ui->mPanelReady);
    EXPECT_EQ(world.ui->mMainUIPanel.Get(), menu);  // hidden, kept
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Stops the test when no event came, because the next line reads through the last one.
    ASSERT_EQ(made.count, 1);
    EXPECT_EQ(made.last->MaximumUser, 2);
}

TEST_F(RoomManagerTest, AFailedMakeRoomChangesNothing) {
    // One player is seated beforehand, so a table that was cleared or refilled by the failed
    // answer would show in the size.
    game->SetUserData(PlayerData(), "kept");
    UITestWorld::Feed(R"({"cmd":"makeroom","result":"-1","reason":"7"})");
    EXPECT_EQ(game->UserDatas().size(), 1u);
    EXPECT_FALSE(world.ui->mPanelReady);
}

TEST_F(RoomManagerTest, JoiningReplacesTheTableAndClosesTheLobby) {
    NotiCounter<UIEvent::JoinRoom> joined;
    world.ui->ShowUI_PanelLobby();
    game->SetUserData(PlayerData(), "stale");
    UITestWorld::Feed(R"({"cmd":"joinroom","result":"1","postion":"2","roominfo":{"id":"room-5","map":"Basic",
        "owner":"acc-1","buyin":"50000","maximum":4,"current":2,"players":)" + Players() + "}}");
    EXPECT_EQ(game->UserDatas().size(), 2u);
    EXPECT_EQ(game->GetUserDataReferUID("stale"), nullptr);
    EXPECT_EQ(game->Maxium, 4);
    EXPECT_EQ(game->Current, 2);
    EXPECT_FALSE(world.ui->mLobbyPanel);
    EXPECT_TRUE(world.ui->mPanelReady);
    ASSERT_EQ(joined.count, 1);
    EXPECT_EQ(joined.last->Position, 2);

    // The failed answer carries no roominfo. Reason 5 is turned into its name for the log, and the
    // table and event count from the successful join must survive.
    UITestWorld::Feed(R"({"cmd":"joinroom","result":"-1","reason":"5"})");
    EXPECT_TRUE(log.Has("[UIManager.JoinRoomFunc] Unknown reason : NOT_EXIST_ROOM"));
    EXPECT_TRUE(log.Contains("JoinRoom Parsing Error : "));  // no room: the strict buy-in fails first
    EXPECT_EQ(game->UserDatas().size(), 2u);
    EXPECT_EQ(joined.count, 1);
}

TEST_F(RoomManagerTest, OthersEnteringAndLeavingTheRoom) {
    NotiCounter<UIEvent::EnterRoom> entered;
    NotiCounter<UIEvent::LeaveRoom> left;
    UITestWorld::Feed(R"({"cmd":"enterroom","result":"1","roominfo":{"stage":"0","id":"room-5","maximum":4,"owner":"acc-1",
        "players":)" + Players() + "}}");
    EXPECT_EQ(game->UserDatas().size(), 2u);  // the null entry is skipped: no phantom player
    EXPECT_EQ(game->GetUserDataReferUID(""), nullptr);
    EXPECT_EQ(game->OwnerID, "acc-1");
    EXPECT_EQ(entered.count, 1);

    // A failed answer changes nothing: the table, the owner and the panels keep what they had.
    UITestWorld::Feed(R"({"cmd":"enterroom","result":"-1","roominfo":{"stage":"0","id":"room-5","maximum":4,
        "owner":"x","players":[]}})");
    EXPECT_EQ(game->UserDatas().size(), 2u);
    EXPECT_EQ(game->OwnerID, "acc-1");
    EXPECT_EQ(entered.count, 1);

    // The message names both the player who left and the owner afterwards, so one answer removes
    // acc-1 and hands the room to acc-2.
    UITestWorld::Feed(R"({"cmd":"leaveroom","result":"1","userid":"acc-1","owner":"acc-2"})");
    EXPECT_TRUE(log.Has("LEAVEROOM"));
    EXPECT_EQ(game->GetUserDataReferUID("acc-1"), nullptr);
    EXPECT_EQ(game->OwnerID, "acc-2");  // the owner's departure moves the room to the new owner
    ASSERT_EQ(left.count, 1);
    EXPECT_EQ(left.last->UID, "acc-1");
    EXPECT_EQ(left.last->Owner, "acc-2");

    // With a failed result neither field is applied: the owner does not become "x" and no event is
    // raised.
    UITestWorld::Feed(R"({"cmd":"leaveroom","result":"-1","userid":"acc-2","owner":"x"})");
    EXPECT_EQ(game->OwnerID, "acc-2");
    EXPECT_EQ(left.count, 1);
}

TEST_F(RoomManagerTest, ExitingTheRoomWhateverTheResultGoesBackToTheMenuAndTheLobby) {
    // Leaving the room sends a request, which needs a connection, and the request names the
    // player, which needs the login on the next line.
    world.Connect();
    AuthManager::Instance().Login(AuthType::Guest, "01234567890");
    world.ui->ShowUI_PanelIngameUI();
    game->SetUserData(PlayerData(), "someone");
    world.Receive(R"({"cmd":"exitroom","result":"-1"})");
    EXPECT_TRUE(log.Has("EXITROOM"));
    EXPECT_TRUE(game->UserDatas().empty());
    EXPECT_FALSE(world.ui->mPanelIngameUI);
    EXPECT_TRUE(world.ui->mMainUIPanel);
    EXPECT_TRUE(world.ui->mTopbarPanel);
    // The whole list is compared, so this also shows that nothing else was sent. The assertion
    // guards the access to the first request below.
    ASSERT_EQ(world.SentCommands(), std::vector<std::string>{"enterlobby"});
    EXPECT_EQ(world.SentRequests()[0].at("id").as_string(), "01234567890");
}

}  // namespace
