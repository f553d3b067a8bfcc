#pragma once
// The panel manager: knows the resource of every panel, creates a panel on its first show (from
// "UIPrefab/{0}" under the UI root, or under the in-game HUD for the in-game panels), keeps at
// most one instance per slot, hides or destroys it on request, creates list entries, shows the
// common error and information popups. The account and lobby events that decide the top-level
// screen are handled above this layer (account/AccountFlow), through the panel manager's
// operations.
//
// Slots hold their panels weakly: a panel destroyed by other means reads as an empty slot, so the
// next show creates a new one.
//
// Panel classes are scene components registered by name (RegisterPanel<LobbyUI>("LobbyUI")); a
// panel resource names its class as the type of its root's component.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "core/UILocation.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "ui/SlotBase.h"
#include "ui/SlotData.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Velmor {

class UIManager : public MonoSingleton<UIManager> {
public:
    // Registers a panel (or list entry) class under the type name its resources use.
    template <class T>
    static void RegisterPanel(const std::string& typeName) {
        static_assert(std::is_base_of_v<UIBase, T> || std::is_base_of_v<SlotBase, T>,
                      "a panel derives from UIBase, a list entry from SlotBase");
        Engine::ComponentRegistry::Register<T>(typeName);
    }
    // Registers UIBase and SlotBase themselves (done by Init; safe to repeat).
    static void RegisterFrameworkComponents();

    // Finds the UI root, registers the framework's components and the event listeners.
    void Init() override;

    // The scene object named "UI Root" (found by Init when not set).
    static Engine::GameObject* RootObj();
    static void SetRootObj(Engine::GameObject* root);

    // Builds a panel from "UIPrefab/{resourceName}"; null (logged) when it cannot be loaded.
    Engine::GameObject* CreateUI(std::shared_ptr<UIData> data, const std::string& resourceName);
    // Creates the panel when `uibase` is empty, then activates it; null (logged) on failure.
    UIBase* ShowUI(UIBase* uibase, const std::string& resourceName, std::shared_ptr<UIData> data,
                   UILocation location = UILocation::Center);
    // Destroys (the object after `delay`, the panel component at once) or deactivates the panel.
    void HideUI(UIBase* uibase, bool destroy, float delay = 0.0f);
    // Builds a list entry from the resource named exactly `resourceName`, under `parentObj`.
    SlotBase* CreateSlot(const std::string& resourceName, std::shared_ptr<SlotData> data = nullptr,
                         Engine::Transform* parentObj = nullptr);

    // The common popup with the title "Error" and `msg` (or `uidata` unchanged), plus the click sound.
    // An error is never dropped: while another common popup is open it waits, and is shown (in
    // the order the errors came) in the first frame in which no common popup is open.
    void PopupError(const std::string& msg, std::shared_ptr<UICommonPopupData> uidata = nullptr);
    // The common popup with the title "Info" and `msg`, plus the click sound.
    void PopupInfo(const std::string& msg);

    // The registry: one show and one hide per slot.
    UIBase* Show_Spinner(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void Hide_Spinner(bool destroy = true);
    UIBase* ShowUI_PanelLoading(std::shared_ptr<UICommonData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelLoading(bool destroy = true);
    UIBase* ShowUI_PanelLobby(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelLobby(bool destroy = true);
    UIBase* ShowUI_PanelRoomCreate(std::shared_ptr<UIRoomCreatePanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelRoomCreate(bool destroy = true);
    UIBase* ShowUI_PanelReadyUI(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelReadyUI(bool destroy = true);
    UIBase* ShowUI_FBLoginBtn(std::shared_ptr<UIBasicBTNData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_FBLoginBtn(bool destroy = true);
    UIBase* ShowUI_Nickname(std::shared_ptr<UINicknamePopData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_NickName(bool destroy = true);
    UIBase* ShowUI_PanelMainUI(std::shared_ptr<UIMainUIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelMainUI(bool destroy = true);
    UIBase* ShowUI_PanelTopBar(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelTopBar(bool destroy = true);
    UIBase* ShowUI_PanelStore(std::shared_ptr<UIStorePanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelStore(bool destroy = true);
    UIBase* ShowUI_PanelCharacter(std::shared_ptr<UICharacterData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelCharacter(bool destroy = true);
    UIBase* ShowUI_PanelSetting(std::shared_ptr<UIStorePanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelSetting(bool destroy = true);
    UIBase* ShowUI_PanelFriend(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelFriend(bool destroy = true);
    UIBase* ShowUI_CommonPopup(std::shared_ptr<UICommonPopupData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_CommonPopup(bool destroy = true);
    UIBase* ShowUI_PanelIngameUI(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelIngameUI(bool destroy = true);
    UIBase* ShowUI_PanelLandInfo(std::shared_ptr<UILandInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelLandInfo(bool destroy = true);
    UIBase* ShowUI_PanelOlympicsInfo(std::shared_ptr<UIOlympicsInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelOlympicsInfo(bool destroy = true);
    UIBase* ShowUI_PanelResortInfo(std::shared_ptr<UIResortInfData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelResortInfo(bool destroy = true);
    UIBase* ShowUI_PanelDesertIslandInfo(std::shared_ptr<UIDesertIslandInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelDesertIslandInfo(bool destroy = true);
    UIBase* ShowUI_PanelWorldTourInfo(std::shared_ptr<UIWorldTourInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelWorldTourInfo(bool destroy = true);
    UIBase* ShowUI_PanelStartInfo(std::shared_ptr<UIStartInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelStartInfo(bool destroy = true);
    UIBase* ShowUI_PanelOlympicSelectLand(std::shared_ptr<UIOlympicsInfoData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelOlympicSelectLand(bool destroy = true);
    UIBase* ShowUI_PanelWorldTourSelectLand(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelWorldTourSelectLand(bool destroy = true);
    UIBase* ShowUI_PanelAuctionSelectLand(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelAuctionSelectLand(bool destroy = true);
    UIBase* ShowUI_PanelEscape(std::shared_ptr<UIEscapePanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PaenlEscape(bool destroy = true);
    UIBase* ShowUI_PanelBuyBuilding(std::shared_ptr<UIBuyBuildingPanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelBuyBuilding(bool destroy = false);
    UIBase* ShowUI_PanelBuyLandmark(std::shared_ptr<UIBuyLandmarkPanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelBuyLandmark(bool destroy = true);
    UIBase* ShowUI_PanelBuyResort(std::shared_ptr<UIBuyResortPanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelBuyResort(bool destroy = true);
    UIBase* ShowUI_PanelCardSelect(std::shared_ptr<UISelectionPopupData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelCardSelect(bool destroy = true);
    UIBase* ShowUI_PanelTakeover(std::shared_ptr<UITakeoverPanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelTakeover(bool destroy = true);
    UIBase* ShowUI_PanelAuction(std::shared_ptr<UIAuctionPanelData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_PanelAuction(bool destroy = true);
    UIBase* ShowUI_LackOfMarble(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_LackOfMarble(bool destroy = true);
    UIBase* ShowUI_GameResult(std::shared_ptr<UIData> data = nullptr, UILocation location = UILocation::Center);
    void HideUI_GameResult(bool destroy = true);
    // Destroys the tile information panels and the lack-of-marble warning (not the start tile's).
    void HideUI_AllInfo();

    // Resource names of the panels.
    const std::string PATH_UI_SPINNER = "Panel_loading";
    const std::string PATH_UI_PANEL_LOADING = "Panel_loading";
    const std::string PATH_UI_PANEL_RoomLists = "Panel_RoomLists";
    const std::string PATH_UI_PANEL_ROOMCREATE = "Panel_CreateRoom";
    const std::string PATH_UI_PANEL_READY = "Panel_Ready";
    const std::string PATH_UI_CENTER_BTN_FBLOGIN = "LoginBTN";
    const std::string PATH_UI_DIALOG_USER_NICKNAME = "NickName";
    const std::string PATH_UI_PANEL_MAINUI = "Panel_MainUI";
    const std::string PATH_UI_PANEL_TOPBAR = "Panel_Topbar";
    const std::string PATH_UI_PANEL_STORE = "Panel_store";
    const std::string PATH_UI_PANEL_CHARACTER = "Panel_Character";
    const std::string PATH_UI_PANEL_SETTING = "Panel_Options";
    const std::string PATH_UI_PANEL_FRIEND = "Panel_friend";
    const std::string PATH_UI_PANEL_COMMONPOPUP = "Panel_CommonPopup";
    const std::string PATH_UI_PANEL_INGAMEUI = "Panel_IngameUI";
    const std::string PATH_UI_PANEL_LANDINFO = "Panel_Ingame_LandInfo";
    const std::string PATH_UI_PANEL_OLYMPICSINFO = "Panel_Ingame_olympic_info";
    const std::string PATH_UI_PANEL_RESORTINFO = "Panel_Ingame_resort_info";
    const std::string PATH_UI_PANEL_DESERTISLANDINFO = "Panel_Ingame_desert_island_info";
    const std::string PATH_UI_PANEL_WORLDTOURINFO = "Panel_Ingame_world_tour_info";
    const std::string PATH_UI_PANEL_OLYMPIC_SELECTLAND = "Panel_Ingame_olympic";
    const std::string PATH_UI_PANEL_WORLDTOUR_SELECTLAND = "Panel_Ingame_world_tour";
    const std::string PATH_UI_PANEL_AUCTION_SELECTLAND = "Panel_Ingame_auction_selectland";
    const std::string PATH_UI_PANEL_ESCAPE = "Panel_Ingame_escape";
    const std::string PATH_UI_PANEL_BUILD = "Panel_Ingame_build";
    const std::string PATH_UI_PANEL_LANDMARK = "Panel_Ingame_build_landmark";
    const std::string PATH_UI_PANEL_RESORT = "Panel_Ingame_buy_resort";
    const std::string PATH_UI_PANEL_CARDSELECT = "Panel_Card_Select";
    const std::string PATH_UI_PANEL_TAKEOVER = "Panel_Ingame_Takeover";
    const std::string PATH_UI_PANEL_AUCTION = "Panel_Auction";
    const std::string PATH_UI_POPUP_LackOfMarble = "Panel_Ingame_warning";
    const std::string PATH_UI_POPUP_GameResult = "Panel_GameResult";
    // The slots: the live instance of each panel, or empty.
    Engine::Ref<UIBase> mSpinner;
    Engine::Ref<UIBase> mLoadingPanel;
    Engine::Ref<UIBase> mLobbyPanel;
    Engine::Ref<UIBase> mRoomCreatePanel;
    Engine::Ref<UIBase> mPanelReady;
    Engine::Ref<UIBase> mFBLoginBtn;
    Engine::Ref<UIBase> mDialogNickname;
    Engine::Ref<UIBase> mMainUIPanel;
    Engine::Ref<UIBase> mTopbarPanel;
    Engine::Ref<UIBase> mStore;
    Engine::Ref<UIBase> mCharacterPanel;
    Engine::Ref<UIBase> mSetting;
    Engine::Ref<UIBase> mFriend;
    Engine::Ref<UIBase> mCommonPopup;
    Engine::Ref<UIBase> mPanelIngameUI;
    Engine::Ref<UIBase> mLandInfoPanel;
    Engine::Ref<UIBase> mOlympicsInfoPanel;
    Engine::Ref<UIBase> mResortInfoPanel;
    Engine::Ref<UIBase> mDesertIslandInfoPanel;
    Engine::Ref<UIBase> mWorldTourInfoPanel;
    Engine::Ref<UIBase> mStartInfoPanel;
    Engine::Ref<UIBase> mOlympicSelectLandPanel;
    Engine::Ref<UIBase> mWorldTourSelectLandPanel;
    Engine::Ref<UIBase> mAuctionSelectLandPanel;
    Engine::Ref<UIBase> mEscapePanel;
    Engine::Ref<UIBase> mBuyBuildPanel;
    Engine::Ref<UIBase> mBuyLandmarkPanel;
    Engine::Ref<UIBase> mBuyResortkPanel;
    Engine::Ref<UIBase> mCardSelectPanel;
    Engine::Ref<UIBase> mTakeoverPanel;
    Engine::Ref<UIBase> mAuctionPanel;
    Engine::Ref<UIBase> mLackPopup;
    Engine::Ref<UIBase> mGameResult;
    // Expires with the manager: listeners that work this manager register with it, so the bus
    // skips them once the manager is gone.
    std::weak_ptr<const void> AliveToken() const { return m_Alive; }

    // Errors waiting for the open common popup to close.
    std::size_t PendingPopupCount() const { return m_PendingPopups.size(); }

protected:
    // Shows the oldest waiting error once no common popup is open.
    void SingletonOnUpdate() override;

private:
    // Root panels: the slot's panel unchanged, or a new one.
    UIBase* ShowRoot(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                     UILocation location);
    // As ShowRoot, but an existing panel is activated again (the main menu).
    UIBase* ShowRootActivate(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                             UILocation location);
    // The common popup: created in front of everything (local z -1000).
    UIBase* ShowPopup(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                      UILocation location);
    // In-game panels: created under the in-game HUD panel.
    UIBase* ShowHud(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                    UILocation location);
    void HideSlot(Engine::Ref<UIBase>& slot, bool destroy);

    // At most this many plain errors wait; one with an OK action (the quit notices) always waits.
    static constexpr std::size_t MAX_PENDING_POPUPS = 8;
    std::deque<std::shared_ptr<UICommonPopupData>> m_PendingPopups;

    static inline Engine::Ref<Engine::GameObject> m_RootObj;
    // Expires with the manager.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Velmor
