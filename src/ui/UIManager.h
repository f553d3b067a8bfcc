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
#include <cstdint>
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

// The panel registry, one row per slot:
//   X(show operation, hide operation, hide's default `destroy`, slot, resource name field,
//     record type, placement, band)
// Placement: Root — under the UI root, an existing panel returned unchanged; Reactivate — the
// same, but an existing panel is activated again (the main menu); Front — under the UI root in
// front of the other panels, a missing record made plain (the common popup); Hud — under the
// in-game HUD panel. Band: where the panel draws (see PanelBand). Adding a panel is one row (and
// its resource name field when it is new).
#define VELMOR_UI_PANELS(X) \
    X(Show_Spinner, Hide_Spinner, true, mSpinner, PATH_UI_SPINNER, UIData, Root, Loading) \
    X(ShowUI_PanelLoading, HideUI_PanelLoading, true, mLoadingPanel, PATH_UI_PANEL_LOADING, UICommonData, Root, Loading) \
    X(ShowUI_PanelLobby, HideUI_PanelLobby, true, mLobbyPanel, PATH_UI_PANEL_RoomLists, UIData, Root, Screen) \
    X(ShowUI_PanelRoomCreate, HideUI_PanelRoomCreate, true, mRoomCreatePanel, PATH_UI_PANEL_ROOMCREATE, UIRoomCreatePanelData, Root, Window) \
    X(ShowUI_PanelReadyUI, HideUI_PanelReadyUI, true, mPanelReady, PATH_UI_PANEL_READY, UIData, Root, Screen) \
    X(ShowUI_FBLoginBtn, HideUI_FBLoginBtn, true, mFBLoginBtn, PATH_UI_CENTER_BTN_FBLOGIN, UIBasicBTNData, Root, Screen) \
    X(ShowUI_Nickname, HideUI_NickName, true, mDialogNickname, PATH_UI_DIALOG_USER_NICKNAME, UINicknamePopData, Root, Window) \
    X(ShowUI_PanelMainUI, HideUI_PanelMainUI, true, mMainUIPanel, PATH_UI_PANEL_MAINUI, UIMainUIData, Reactivate, Screen) \
    X(ShowUI_PanelTopBar, HideUI_PanelTopBar, true, mTopbarPanel, PATH_UI_PANEL_TOPBAR, UIData, Root, Bar) \
    X(ShowUI_PanelStore, HideUI_PanelStore, true, mStore, PATH_UI_PANEL_STORE, UIStorePanelData, Root, Window) \
    X(ShowUI_PanelCharacter, HideUI_PanelCharacter, true, mCharacterPanel, PATH_UI_PANEL_CHARACTER, UICharacterData, Root, Window) \
    X(ShowUI_PanelSetting, HideUI_PanelSetting, true, mSetting, PATH_UI_PANEL_SETTING, UIStorePanelData, Root, Window) \
    X(ShowUI_PanelFriend, HideUI_PanelFriend, true, mFriend, PATH_UI_PANEL_FRIEND, UIData, Root, Window) \
    X(ShowUI_CommonPopup, HideUI_CommonPopup, true, mCommonPopup, PATH_UI_PANEL_COMMONPOPUP, UICommonPopupData, Front, Popup) \
    X(ShowUI_PanelIngameUI, HideUI_PanelIngameUI, true, mPanelIngameUI, PATH_UI_PANEL_INGAMEUI, UIData, Root, Screen) \
    X(ShowUI_PanelLandInfo, HideUI_PanelLandInfo, true, mLandInfoPanel, PATH_UI_PANEL_LANDINFO, UILandInfoData, Hud, Info) \
    X(ShowUI_PanelOlympicsInfo, HideUI_PanelOlympicsInfo, true, mOlympicsInfoPanel, PATH_UI_PANEL_OLYMPICSINFO, UIOlympicsInfoData, Hud, Info) \
    X(ShowUI_PanelResortInfo, HideUI_PanelResortInfo, true, mResortInfoPanel, PATH_UI_PANEL_RESORTINFO, UIResortInfData, Hud, Info) \
    X(ShowUI_PanelDesertIslandInfo, HideUI_PanelDesertIslandInfo, true, mDesertIslandInfoPanel, PATH_UI_PANEL_DESERTISLANDINFO, UIDesertIslandInfoData, Hud, Info) \
    X(ShowUI_PanelWorldTourInfo, HideUI_PanelWorldTourInfo, true, mWorldTourInfoPanel, PATH_UI_PANEL_WORLDTOURINFO, UIWorldTourInfoData, Hud, Info) \
    X(ShowUI_PanelStartInfo, HideUI_PanelStartInfo, true, mStartInfoPanel, PATH_UI_PANEL_WORLDTOURINFO, UIStartInfoData, Hud, Info) \
    X(ShowUI_PanelOlympicSelectLand, HideUI_PanelOlympicSelectLand, true, mOlympicSelectLandPanel, PATH_UI_PANEL_OLYMPIC_SELECTLAND, UIOlympicsInfoData, Hud, Select) \
    X(ShowUI_PanelWorldTourSelectLand, HideUI_PanelWorldTourSelectLand, true, mWorldTourSelectLandPanel, PATH_UI_PANEL_WORLDTOUR_SELECTLAND, UIData, Hud, Select) \
    X(ShowUI_PanelAuctionSelectLand, HideUI_PanelAuctionSelectLand, true, mAuctionSelectLandPanel, PATH_UI_PANEL_AUCTION_SELECTLAND, UIData, Hud, Select) \
    X(ShowUI_PanelEscape, HideUI_PaenlEscape, true, mEscapePanel, PATH_UI_PANEL_ESCAPE, UIEscapePanelData, Hud, Decision) \
    X(ShowUI_PanelBuyBuilding, HideUI_PanelBuyBuilding, false, mBuyBuildPanel, PATH_UI_PANEL_BUILD, UIBuyBuildingPanelData, Hud, Decision) \
    X(ShowUI_PanelBuyLandmark, HideUI_PanelBuyLandmark, true, mBuyLandmarkPanel, PATH_UI_PANEL_LANDMARK, UIBuyLandmarkPanelData, Hud, Decision) \
    X(ShowUI_PanelBuyResort, HideUI_PanelBuyResort, true, mBuyResortkPanel, PATH_UI_PANEL_RESORT, UIBuyResortPanelData, Hud, Decision) \
    X(ShowUI_PanelCardSelect, HideUI_PanelCardSelect, true, mCardSelectPanel, PATH_UI_PANEL_CARDSELECT, UISelectionPopupData, Hud, Decision) \
    X(ShowUI_PanelTakeover, HideUI_PanelTakeover, true, mTakeoverPanel, PATH_UI_PANEL_TAKEOVER, UITakeoverPanelData, Hud, Decision) \
    X(ShowUI_PanelAuction, HideUI_PanelAuction, true, mAuctionPanel, PATH_UI_PANEL_AUCTION, UIAuctionPanelData, Hud, Decision) \
    X(ShowUI_LackOfMarble, HideUI_LackOfMarble, true, mLackPopup, PATH_UI_POPUP_LackOfMarble, UIData, Hud, Notice) \
    X(ShowUI_GameResult, HideUI_GameResult, true, mGameResult, PATH_UI_POPUP_GameResult, UIData, Hud, Notice)

// Where a panel of the registry is made and how an existing one is shown again (see the table).
enum class PanelPlacement { Root, Reactivate, Front, Hud };

// The drawing order of the registry's panels, back to front: a panel draws over every panel of a
// lower band, and over the panels of its own band opened before it (then by the depths inside its
// document). The in-game panels are ordered among themselves over the HUD that holds them.
//   Screen   the screens: sign-in button, main menu, lobby, ready room, in-game HUD
//   Bar      the top bar, over the screens
//   Window   dialogs and windows opened over them: nickname, room creation, store, characters,
//            settings, friends
//   Info, Select, Decision, Notice   inside the HUD: tile information, tile choice, the local
//            player's decisions, the warning and the result
//   Loading  the loading panel and the spinner
//   Popup    the common popup, over everything
enum class PanelBand { Screen, Bar, Window, Info, Select, Decision, Notice, Loading, Popup };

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

    // The registry's show and hide operations (one pair per row of VELMOR_UI_PANELS).
#define VELMOR_UI_PANEL_OPS(show, hide, destroyByDefault, slot, path, Record, placement, band)                      \
    UIBase* show(std::shared_ptr<Record> data = nullptr, UILocation location = UILocation::Center) {             \
        return ShowPanel(slot, path, std::move(data), location, PanelPlacement::placement, PanelBand::band);    \
    }                                                                                                          \
    void hide(bool destroy = destroyByDefault) { HideSlot(slot, destroy); }
    VELMOR_UI_PANELS(VELMOR_UI_PANEL_OPS)
#undef VELMOR_UI_PANEL_OPS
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
#define VELMOR_UI_PANEL_SLOT(show, hide, destroyByDefault, slot, path, Record, placement, band) Engine::Ref<UIBase> slot;
    VELMOR_UI_PANELS(VELMOR_UI_PANEL_SLOT)
#undef VELMOR_UI_PANEL_SLOT
    // Expires with the manager: listeners that work this manager register with it, so the bus
    // skips them once the manager is gone.
    std::weak_ptr<const void> AliveToken() const { return m_Alive; }

    // Errors waiting for the open common popup to close.
    std::size_t PendingPopupCount() const { return m_PendingPopups.size(); }

protected:
    // Shows the oldest waiting error once no common popup is open.
    void SingletonOnUpdate() override;

private:
    // A registry show: the slot's panel (activated again for Reactivate), or a new one made as
    // the placement says and put in the drawing order at its band, after the panels opened before.
    UIBase* ShowPanel(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                      UILocation location, PanelPlacement placement, PanelBand band);
    void HideSlot(Engine::Ref<UIBase>& slot, bool destroy);

    // At most this many plain errors wait; one with an OK action (the quit notices) always waits.
    static constexpr std::size_t MAX_PENDING_POPUPS = 8;
    std::deque<std::shared_ptr<UICommonPopupData>> m_PendingPopups;

    static inline Engine::Ref<Engine::GameObject> m_RootObj;
    // The opening sequence of the next panel made.
    std::uint64_t m_NextOpening = 1;
    // Expires with the manager.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Velmor
