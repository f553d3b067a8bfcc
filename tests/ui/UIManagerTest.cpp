// The panel registry: one instance per slot, hiding with and without destroying, slots of panels
// destroyed by other means, placement, the common popup, the in-game panels, list entries and
// failures to load.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanelOrder.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::TestPanel;
using VelmorTest::UITestWorld;

namespace {

class UIManagerTest : public ::testing::Test {
protected:
    UITestWorld world;
    UIManager* ui = world.ui;
};

TEST_F(UIManagerTest, ShowingTwiceReturnsTheFirstInstanceAndCreatesNothing) {
    UIBase* first = ui->ShowUI_PanelLobby();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ui->ShowUI_PanelLobby(), first);
    EXPECT_EQ(world.CountUnderRoot("Panel_RoomLists"), 1);
    EXPECT_EQ(UITestWorld::PanelOf(first).initCount, 1);
    // The class the resource names is the panel.
    EXPECT_NE(dynamic_cast<TestPanel*>(first), nullptr);

    ui->HideUI_PanelLobby(true);
    EXPECT_FALSE(ui->mLobbyPanel);
    world.engine.Frame();  // destruction at the end of the frame
    UIBase* second = ui->ShowUI_PanelLobby();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.CountUnderRoot("Panel_RoomLists"), 1);
    EXPECT_EQ(UITestWorld::PanelOf(second).initCount, 1);
}

TEST_F(UIManagerTest, HidingWithoutDestroyKeepsThePanelHiddenExceptTheMainMenu) {
    UIBase* store = ui->ShowUI_PanelStore(std::make_shared<UIStorePanelData>("coin"));
    ui->HideUI_PanelStore(false);
    UIBase* again = ui->ShowUI_PanelStore();
    EXPECT_EQ(again, store);
    EXPECT_FALSE(again->gameObject()->activeSelf());  // still hidden

    UIBase* menu = ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>());
    ui->HideUI_PanelMainUI(false);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(ui->ShowUI_PanelMainUI(), menu);
    EXPECT_TRUE(menu->gameObject()->activeSelf());  // the main menu comes back
}

TEST_F(UIManagerTest, OtherSlotsAreNeverReused) {
    UIBase* store = ui->ShowUI_PanelStore();
    UIBase* spinner = ui->Show_Spinner();
    UIBase* friends = ui->ShowUI_PanelFriend();
    EXPECT_NE(spinner, store);
    EXPECT_NE(friends, store);
    // The spinner and the loading panel share a resource but not a slot.
    EXPECT_NE(ui->ShowUI_PanelLoading(), spinner);
    EXPECT_EQ(world.CountUnderRoot("Panel_loading"), 2);
}

TEST_F(UIManagerTest, APanelDestroyedByOtherMeansLeavesItsSlotEmpty) {
    UIBase* topbar = ui->ShowUI_PanelTopBar();
    Engine::Destroy(topbar->gameObject());
    world.engine.Frame();
    EXPECT_FALSE(ui->mTopbarPanel);
    UIBase* fresh = ui->ShowUI_PanelTopBar();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(world.CountUnderRoot("Panel_Topbar"), 1);
}

TEST_F(UIManagerTest, HidingAnEmptySlotDoesNothing) {
    ui->HideUI_PanelFriend(true);
    ui->HideUI_PanelFriend(false);
    ui->HideUI(nullptr, true);
    EXPECT_FALSE(ui->mFriend);
}

TEST_F(UIManagerTest, PlacementFollowsTheRecord) {
    // Without a record: under the UI root at (1, 1, 1); Init runs before the panel is parented.
    UIBase* login = ui->ShowUI_FBLoginBtn();
    EXPECT_EQ(login->transform()->parent(), world.root->transform());
    EXPECT_EQ(login->transform()->localPosition(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(UITestWorld::PanelOf(login).parentAtInit, nullptr);

    // With a record: its position and parent, and the location written into it.
    auto data = std::make_shared<UIRoomCreatePanelData>();
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    data->parentObj = holder;
    data->localPosition = {5.0f, 6.0f, 0.0f};
    UIBase* create = ui->ShowUI_PanelRoomCreate(data, UILocation::RightTop);
    EXPECT_EQ(create->transform()->parent(), holder->transform());
    EXPECT_EQ(create->transform()->localPosition(), Engine::Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(create->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data->location, UILocation::RightTop);
    EXPECT_EQ(UITestWorld::PanelOf(create).record, data);
}

TEST_F(UIManagerTest, TheCommonPopupIsInFrontAndNotReplacedWhileOpen) {
    ui->PopupError("first");
    UIBase* popup = ui->mCommonPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->localPosition(), Engine::Vector3(0.0f, 0.0f, -1000.0f));
    auto shown = UITestWorld::RecordOf<UICommonPopupData>(popup);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Title, "Error");
    EXPECT_EQ(shown->Desc, "first");
    EXPECT_FALSE(shown->SelectPopup);

    ui->PopupInfo("second");
    EXPECT_EQ(ui->mCommonPopup.Get(), popup);
    EXPECT_EQ(world.CountUnderRoot("Panel_CommonPopup"), 1);
    EXPECT_EQ(UITestWorld::PanelOf(popup).initCount, 1);
    EXPECT_EQ(shown->Desc, "first");

    // A given record is shown unchanged; the message is not used.
    ui->HideUI_CommonPopup(true);
    auto own = std::make_shared<UICommonPopupData>(true, "Title", "Text");
    ui->PopupError("ignored", own);
    EXPECT_EQ(UITestWorld::PanelOf(ui->mCommonPopup.Get()).record, own);
    EXPECT_EQ(own->Desc, "Text");
}

TEST_F(UIManagerTest, InGamePanelsGoUnderTheHudAndAllInfoSparesTheStartTile) {
    UIBase* hud = ui->ShowUI_PanelIngameUI();
    UIBase* land = ui->ShowUI_PanelLandInfo(std::make_shared<UILandInfoData>());
    UIBase* start = ui->ShowUI_PanelStartInfo(std::make_shared<UIStartInfoData>());
    UIBase* warning = ui->ShowUI_LackOfMarble(std::make_shared<UILackOfMarble>(boost::json::array{}, 10, 5));
    EXPECT_EQ(land->transform()->parent(), hud->transform());
    EXPECT_EQ(start->transform()->parent(), hud->transform());
    EXPECT_EQ(start->name(), "Panel_Ingame_world_tour_info");
    EXPECT_NE(start, ui->ShowUI_PanelWorldTourInfo(std::make_shared<UIWorldTourInfoData>()));

    ui->HideUI_AllInfo();
    EXPECT_FALSE(ui->mLandInfoPanel);
    EXPECT_FALSE(ui->mWorldTourInfoPanel);
    EXPECT_FALSE(ui->mLackPopup);
    EXPECT_EQ(ui->mStartInfoPanel.Get(), start);
    world.engine.Frame();
    EXPECT_TRUE(start->IsAlive());
    EXPECT_EQ(ui->mLackPopup, nullptr);
    (void)warning;

    // With nothing open it does nothing.
    ui->HideUI_AllInfo();
    EXPECT_EQ(ui->mStartInfoPanel.Get(), start);
}

TEST_F(UIManagerTest, TheBuildPanelHidesWithoutDestroyingByDefault) {
    ui->ShowUI_PanelIngameUI();
    UIBase* build = ui->ShowUI_PanelBuyBuilding(std::make_shared<UIBuyBuildingPanelData>("Tile05", 2, std::vector<int>{1, 0}));
    ui->HideUI_PanelBuyBuilding();
    EXPECT_EQ(ui->mBuyBuildPanel.Get(), build);
    EXPECT_FALSE(build->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, AMissingResourceIsLoggedAndTriedAgainNextTime) {
    Engine::LogCapture log;
    world.source->Remove("UIPrefab/Panel_friend");
    EXPECT_EQ(ui->ShowUI_PanelFriend(), nullptr);
    EXPECT_TRUE(log.Has("UIManager::CreateUI - rawObject is null. path: UIPrefab/Panel_friend"));
    EXPECT_TRUE(log.Has("[UIManager] uibase was null (failed init) : Panel_friend"));
    EXPECT_FALSE(ui->mFriend);

    world.source->AddPrefab("UIPrefab/Panel_friend", R"({"name": "Panel_friend"})");
    UIBase* plain = ui->ShowUI_PanelFriend();
    ASSERT_NE(plain, nullptr);  // a resource without a panel component gets a plain UIBase
    EXPECT_EQ(dynamic_cast<TestPanel*>(plain), nullptr);
}

TEST_F(UIManagerTest, ListEntriesAreBuiltFromTheirOwnResourceName) {
    world.source->AddPrefab("UIPrefab/Slot_RoomInfo", R"({"name": "Slot", "components": [{"type": "TestSlot"}]})");
    Engine::GameObject* grid = Engine::GameObject::Create("Grid");
    auto data = std::make_shared<SlotData>();
    SlotBase* slot = ui->CreateSlot("UIPrefab/Slot_RoomInfo", data, grid->transform());
    ASSERT_NE(slot, nullptr);
    auto* testSlot = dynamic_cast<VelmorTest::TestSlot*>(slot);
    ASSERT_NE(testSlot, nullptr);
    EXPECT_EQ(testSlot->record, data);
    EXPECT_EQ(slot->transform()->parent(), grid->transform());
    EXPECT_EQ(slot->transform()->localPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f));

    Engine::LogCapture log;
    EXPECT_EQ(ui->CreateSlot("Slot_RoomInfo"), nullptr);  // no "UIPrefab/" is added
    EXPECT_TRUE(log.Has("UIManager::CreateUI - obj is null. path: Slot_RoomInfo"));
}

// Where the registry puts each panel in the UI root's drawing order: (band, opening sequence).
std::pair<int, std::uint64_t> PlaceOf(UIBase* panel) {
    const auto* order = panel != nullptr ? panel->gameObject()->GetComponent<Engine::UIPanelOrder>() : nullptr;
    return order != nullptr ? std::make_pair(order->band, order->sequence) : std::make_pair(-1, std::uint64_t{0});
}

TEST_F(UIManagerTest, PanelsStackByTheirSlotsBandThenByOpeningOrder) {
    UIBase* menu = ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>());
    UIBase* lobby = ui->ShowUI_PanelLobby();
    UIBase* bar = ui->ShowUI_PanelTopBar();
    UIBase* store = ui->ShowUI_PanelStore(std::make_shared<UIStorePanelData>());
    UIBase* settings = ui->ShowUI_PanelSetting();
    UIBase* popup = ui->ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, "t", "d"));
    EXPECT_LT(PlaceOf(menu), PlaceOf(lobby));       // the lobby opened over the menu
    EXPECT_LT(PlaceOf(lobby), PlaceOf(bar));        // the top bar over the screens
    EXPECT_LT(PlaceOf(bar), PlaceOf(store));        // windows over the top bar
    EXPECT_LT(PlaceOf(store), PlaceOf(settings));   // the settings opened from over the store
    EXPECT_LT(PlaceOf(settings), PlaceOf(popup));   // the popup over the panel that opened it
    // The menu shown again after a room keeps its place: under the lobby still.
    ui->HideUI_PanelMainUI(false);
    ui->ShowUI_PanelMainUI();
    EXPECT_LT(PlaceOf(menu), PlaceOf(lobby));

    UIBase* hud = ui->ShowUI_PanelIngameUI();
    UIBase* info = ui->ShowUI_PanelLandInfo(std::make_shared<UILandInfoData>());
    UIBase* build = ui->ShowUI_PanelBuyBuilding(std::make_shared<UIBuyBuildingPanelData>("Tile05", 0, std::vector<std::int32_t>{}));
    UIBase* warning = ui->ShowUI_LackOfMarble();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->transform()->parent(), hud->transform());   // ordered inside the HUD
    EXPECT_LT(PlaceOf(info), PlaceOf(build));
    EXPECT_LT(PlaceOf(build), PlaceOf(warning));
    // A decision panel opened before an information panel still draws over it.
    ui->HideUI_PanelLandInfo(true);
    info = ui->ShowUI_PanelLandInfo(std::make_shared<UILandInfoData>());
    EXPECT_LT(PlaceOf(info), PlaceOf(build));
}

}  // namespace
