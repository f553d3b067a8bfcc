#include "ui/UIManager.h"

#include <algorithm>

#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "net/Server.h"

namespace Velmor {

namespace {
constexpr const char* UI_ROOT_NAME = "UI Root";
constexpr const char* UI_PREFAB_FORMAT = "UIPrefab/";
const Engine::Vector3 NO_RECORD_POSITION{1.0f, 1.0f, 1.0f};
const Engine::Vector3 POPUP_POSITION{0.0f, 0.0f, -1000.0f};

void PlayButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BtnClick();
}
}  // namespace

void UIManager::RegisterFrameworkComponents() {
    if (Engine::ComponentRegistry::Find<UIBase>() == nullptr) Engine::ComponentRegistry::Register<UIBase>("UIBase");
    if (Engine::ComponentRegistry::Find<SlotBase>() == nullptr)
        Engine::ComponentRegistry::Register<SlotBase>("SlotBase");
}

Engine::GameObject* UIManager::RootObj() {
    if (!m_RootObj) m_RootObj = Engine::GameObject::FindInScenes(UI_ROOT_NAME);
    return m_RootObj.Get();
}

void UIManager::SetRootObj(Engine::GameObject* root) { m_RootObj = root; }

void UIManager::Init() {
    RegisterFrameworkComponents();
    RootObj();
    // A connection that gives up tells the player in the error popup; its OK quits.
    Server::SetQuitHandler([](const Server::QuitNotice& notice) {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) {
            notice.quit();
            return;
        }
        const std::string text = TableManager::Instance()->GetString(notice.textKey);
        ui->PopupError(text, std::make_shared<UICommonPopupData>(false, notice.title, text, nullptr, nullptr, notice.quit));
    });
}

Engine::GameObject* UIManager::CreateUI(std::shared_ptr<UIData> data, const std::string& resourceName) {
    const std::string path = UI_PREFAB_FORMAT + resourceName;
    std::shared_ptr<const Engine::Prefab> prefab = Engine::Resources::LoadPrefab(path);
    if (!prefab) {
        Engine::Log::Error("UIManager::CreateUI - rawObject is null. path: " + path);
        return nullptr;
    }
    Engine::GameObject* obj = prefab->Instantiate(nullptr);
    if (obj == nullptr) {
        Engine::Log::Error("UIManager::CreateUI - obj is null. path: " + resourceName);
        return nullptr;
    }
    UIBase* uibase = obj->GetComponent<UIBase>();
    if (uibase == nullptr) uibase = obj->AddComponent<UIBase>();
    uibase->Init(data);
    // Init may have given up on the panel; then there is nothing to place.
    if (!obj->IsAlive()) return nullptr;

    Engine::GameObject* parent = (data && data->parentObj) ? data->parentObj.Get() : RootObj();
    obj->transform()->SetParent(parent != nullptr ? parent->transform() : nullptr, false);
    obj->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->SetLocalPosition(data ? data->localPosition : NO_RECORD_POSITION);
    return obj;
}

UIBase* UIManager::ShowUI(UIBase* uibase, const std::string& resourceName, std::shared_ptr<UIData> data,
                          UILocation location) {
    if (data) data->location = location;
    if (uibase == nullptr) {
        Engine::GameObject* obj = CreateUI(data, resourceName);
        if (obj != nullptr) uibase = obj->GetComponent<UIBase>();
    }
    if (uibase == nullptr) {
        Engine::Log::Error("[UIManager] uibase was null (failed init) : " + resourceName);
        return nullptr;
    }
    uibase->gameObject()->SetActive(true);
    return uibase;
}

void UIManager::HideUI(UIBase* uibase, bool destroy, float delay) {
    if (uibase == nullptr) return;
    if (destroy) {
        Engine::Destroy(uibase->gameObject(), delay);
        Engine::Destroy(uibase);
    } else {
        uibase->gameObject()->SetActive(false);
    }
}

SlotBase* UIManager::CreateSlot(const std::string& resourceName, std::shared_ptr<SlotData> data,
                                Engine::Transform* parentObj) {
    Engine::GameObject* obj = Engine::Resources::Instantiate(resourceName);
    if (obj == nullptr) {
        Engine::Log::Error("UIManager::CreateUI - obj is null. path: " + resourceName);
        return nullptr;
    }
    SlotBase* slot = obj->GetComponent<SlotBase>();
    if (slot == nullptr) slot = obj->AddComponent<SlotBase>();
    slot->Init(std::move(data));
    if (!obj->IsAlive()) return nullptr;
    obj->transform()->SetParent(parentObj, false);
    obj->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return slot;
}

void UIManager::PopupError(const std::string& msg, std::shared_ptr<UICommonPopupData> uidata) {
    if (!uidata) uidata = std::make_shared<UICommonPopupData>(false, "Error", msg);
    if (mCommonPopup) {
        // Another popup is open and is not replaced; the error waits behind it. A flood of plain
        // errors is bounded (a repeat of the last waiting one adds nothing), a notice with an
        // action of its own always waits.
        const bool hasAction = uidata->Ok || uidata->Yes || uidata->No;
        if (!hasAction) {
            const auto same = [&](const std::shared_ptr<UICommonPopupData>& p) {
                return !p->Ok && !p->Yes && !p->No && p->Title == uidata->Title && p->Desc == uidata->Desc;
            };
            const auto plain = std::count_if(m_PendingPopups.begin(), m_PendingPopups.end(),
                                             [](const auto& p) { return !p->Ok && !p->Yes && !p->No; });
            if ((!m_PendingPopups.empty() && same(m_PendingPopups.back())) ||
                static_cast<std::size_t>(plain) >= MAX_PENDING_POPUPS) {
                Engine::Log::Info("PopupError: dropped a repeated error: " + uidata->Desc);
                return;
            }
        }
        m_PendingPopups.push_back(std::move(uidata));
        return;
    }
    ShowUI_CommonPopup(std::move(uidata), UILocation::Center);
    PlayButtonClick();
}

void UIManager::SingletonOnUpdate() {
    if (mCommonPopup || m_PendingPopups.empty()) return;
    std::shared_ptr<UICommonPopupData> next = std::move(m_PendingPopups.front());
    m_PendingPopups.pop_front();
    PopupError(next->Desc, std::move(next));
}

void UIManager::PopupInfo(const std::string& msg) {
    ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, "Info", msg), UILocation::Center);
    PlayButtonClick();
}

UIBase* UIManager::ShowRoot(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                            UILocation location) {
    if (slot) return slot.Get();
    slot = ShowUI(nullptr, path, std::move(data), location);
    return slot.Get();
}

UIBase* UIManager::ShowRootActivate(Engine::Ref<UIBase>& slot, const std::string& path,
                                    std::shared_ptr<UIData> data, UILocation location) {
    if (slot) {
        slot->gameObject()->SetActive(true);
        return slot.Get();
    }
    return ShowRoot(slot, path, std::move(data), location);
}

UIBase* UIManager::ShowPopup(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                             UILocation location) {
    if (slot) return slot.Get();
    if (!data) data = std::make_shared<UICommonPopupData>(false, std::string(), std::string());
    data->localPosition = POPUP_POSITION;
    return ShowRoot(slot, path, std::move(data), location);
}

UIBase* UIManager::ShowHud(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                           UILocation location) {
    if (slot) return slot.Get();
    // The record carries the parent; a caller that gave none gets a plain one.
    if (!data) data = std::make_shared<UIData>();
    data->parentObj = mPanelIngameUI ? mPanelIngameUI->gameObject() : nullptr;
    slot = ShowUI(nullptr, path, std::move(data), location);
    return slot.Get();
}

void UIManager::HideSlot(Engine::Ref<UIBase>& slot, bool destroy) {
    HideUI(slot.Get(), destroy, 0.0f);
    if (destroy) slot.Reset();
}

void UIManager::HideUI_AllInfo() {
    for (Engine::Ref<UIBase>* slot : {&mLandInfoPanel, &mOlympicsInfoPanel, &mResortInfoPanel,
                                      &mDesertIslandInfoPanel, &mWorldTourInfoPanel, &mLackPopup}) {
        if (*slot) HideSlot(*slot, true);
    }
}

UIBase* UIManager::Show_Spinner(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mSpinner, PATH_UI_SPINNER, std::move(data), location);
}
void UIManager::Hide_Spinner(bool destroy) { HideSlot(mSpinner, destroy); }

UIBase* UIManager::ShowUI_PanelLoading(std::shared_ptr<UICommonData> data, UILocation location) {
    return ShowRoot(mLoadingPanel, PATH_UI_PANEL_LOADING, std::move(data), location);
}
void UIManager::HideUI_PanelLoading(bool destroy) { HideSlot(mLoadingPanel, destroy); }

UIBase* UIManager::ShowUI_PanelLobby(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mLobbyPanel, PATH_UI_PANEL_RoomLists, std::move(data), location);
}
void UIManager::HideUI_PanelLobby(bool destroy) { HideSlot(mLobbyPanel, destroy); }

UIBase* UIManager::ShowUI_PanelRoomCreate(std::shared_ptr<UIRoomCreatePanelData> data, UILocation location) {
    return ShowRoot(mRoomCreatePanel, PATH_UI_PANEL_ROOMCREATE, std::move(data), location);
}
void UIManager::HideUI_PanelRoomCreate(bool destroy) { HideSlot(mRoomCreatePanel, destroy); }

UIBase* UIManager::ShowUI_PanelReadyUI(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mPanelReady, PATH_UI_PANEL_READY, std::move(data), location);
}
void UIManager::HideUI_PanelReadyUI(bool destroy) { HideSlot(mPanelReady, destroy); }

UIBase* UIManager::ShowUI_FBLoginBtn(std::shared_ptr<UIBasicBTNData> data, UILocation location) {
    return ShowRoot(mFBLoginBtn, PATH_UI_CENTER_BTN_FBLOGIN, std::move(data), location);
}
void UIManager::HideUI_FBLoginBtn(bool destroy) { HideSlot(mFBLoginBtn, destroy); }

UIBase* UIManager::ShowUI_Nickname(std::shared_ptr<UINicknamePopData> data, UILocation location) {
    return ShowRoot(mDialogNickname, PATH_UI_DIALOG_USER_NICKNAME, std::move(data), location);
}
void UIManager::HideUI_NickName(bool destroy) { HideSlot(mDialogNickname, destroy); }

UIBase* UIManager::ShowUI_PanelMainUI(std::shared_ptr<UIMainUIData> data, UILocation location) {
    return ShowRootActivate(mMainUIPanel, PATH_UI_PANEL_MAINUI, std::move(data), location);
}
void UIManager::HideUI_PanelMainUI(bool destroy) { HideSlot(mMainUIPanel, destroy); }

UIBase* UIManager::ShowUI_PanelTopBar(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mTopbarPanel, PATH_UI_PANEL_TOPBAR, std::move(data), location);
}
void UIManager::HideUI_PanelTopBar(bool destroy) { HideSlot(mTopbarPanel, destroy); }

UIBase* UIManager::ShowUI_PanelStore(std::shared_ptr<UIStorePanelData> data, UILocation location) {
    return ShowRoot(mStore, PATH_UI_PANEL_STORE, std::move(data), location);
}
void UIManager::HideUI_PanelStore(bool destroy) { HideSlot(mStore, destroy); }

UIBase* UIManager::ShowUI_PanelCharacter(std::shared_ptr<UICharacterData> data, UILocation location) {
    return ShowRoot(mCharacterPanel, PATH_UI_PANEL_CHARACTER, std::move(data), location);
}
void UIManager::HideUI_PanelCharacter(bool destroy) { HideSlot(mCharacterPanel, destroy); }

UIBase* UIManager::ShowUI_PanelSetting(std::shared_ptr<UIStorePanelData> data, UILocation location) {
    return ShowRoot(mSetting, PATH_UI_PANEL_SETTING, std::move(data), location);
}
void UIManager::HideUI_PanelSetting(bool destroy) { HideSlot(mSetting, destroy); }

UIBase* UIManager::ShowUI_PanelFriend(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mFriend, PATH_UI_PANEL_FRIEND, std::move(data), location);
}
void UIManager::HideUI_PanelFriend(bool destroy) { HideSlot(mFriend, destroy); }

UIBase* UIManager::ShowUI_CommonPopup(std::shared_ptr<UICommonPopupData> data, UILocation location) {
    return ShowPopup(mCommonPopup, PATH_UI_PANEL_COMMONPOPUP, std::move(data), location);
}
void UIManager::HideUI_CommonPopup(bool destroy) { HideSlot(mCommonPopup, destroy); }

UIBase* UIManager::ShowUI_PanelIngameUI(std::shared_ptr<UIData> data, UILocation location) {
    return ShowRoot(mPanelIngameUI, PATH_UI_PANEL_INGAMEUI, std::move(data), location);
}
void UIManager::HideUI_PanelIngameUI(bool destroy) { HideSlot(mPanelIngameUI, destroy); }

UIBase* UIManager::ShowUI_PanelLandInfo(std::shared_ptr<UILandInfoData> data, UILocation location) {
    return ShowHud(mLandInfoPanel, PATH_UI_PANEL_LANDINFO, std::move(data), location);
}
void UIManager::HideUI_PanelLandInfo(bool destroy) { HideSlot(mLandInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelOlympicsInfo(std::shared_ptr<UIOlympicsInfoData> data, UILocation location) {
    return ShowHud(mOlympicsInfoPanel, PATH_UI_PANEL_OLYMPICSINFO, std::move(data), location);
}
void UIManager::HideUI_PanelOlympicsInfo(bool destroy) { HideSlot(mOlympicsInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelResortInfo(std::shared_ptr<UIResortInfData> data, UILocation location) {
    return ShowHud(mResortInfoPanel, PATH_UI_PANEL_RESORTINFO, std::move(data), location);
}
void UIManager::HideUI_PanelResortInfo(bool destroy) { HideSlot(mResortInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelDesertIslandInfo(std::shared_ptr<UIDesertIslandInfoData> data, UILocation location) {
    return ShowHud(mDesertIslandInfoPanel, PATH_UI_PANEL_DESERTISLANDINFO, std::move(data), location);
}
void UIManager::HideUI_PanelDesertIslandInfo(bool destroy) { HideSlot(mDesertIslandInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelWorldTourInfo(std::shared_ptr<UIWorldTourInfoData> data, UILocation location) {
    return ShowHud(mWorldTourInfoPanel, PATH_UI_PANEL_WORLDTOURINFO, std::move(data), location);
}
void UIManager::HideUI_PanelWorldTourInfo(bool destroy) { HideSlot(mWorldTourInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelStartInfo(std::shared_ptr<UIStartInfoData> data, UILocation location) {
    return ShowHud(mStartInfoPanel, PATH_UI_PANEL_WORLDTOURINFO, std::move(data), location);
}
void UIManager::HideUI_PanelStartInfo(bool destroy) { HideSlot(mStartInfoPanel, destroy); }

UIBase* UIManager::ShowUI_PanelOlympicSelectLand(std::shared_ptr<UIOlympicsInfoData> data, UILocation location) {
    return ShowHud(mOlympicSelectLandPanel, PATH_UI_PANEL_OLYMPIC_SELECTLAND, std::move(data), location);
}
void UIManager::HideUI_PanelOlympicSelectLand(bool destroy) { HideSlot(mOlympicSelectLandPanel, destroy); }

UIBase* UIManager::ShowUI_PanelWorldTourSelectLand(std::shared_ptr<UIData> data, UILocation location) {
    return ShowHud(mWorldTourSelectLandPanel, PATH_UI_PANEL_WORLDTOUR_SELECTLAND, std::move(data), location);
}
void UIManager::HideUI_PanelWorldTourSelectLand(bool destroy) { HideSlot(mWorldTourSelectLandPanel, destroy); }

UIBase* UIManager::ShowUI_PanelAuctionSelectLand(std::shared_ptr<UIData> data, UILocation location) {
    return ShowHud(mAuctionSelectLandPanel, PATH_UI_PANEL_AUCTION_SELECTLAND, std::move(data), location);
}
void UIManager::HideUI_PanelAuctionSelectLand(bool destroy) { HideSlot(mAuctionSelectLandPanel, destroy); }

UIBase* UIManager::ShowUI_PanelEscape(std::shared_ptr<UIEscapePanelData> data, UILocation location) {
    return ShowHud(mEscapePanel, PATH_UI_PANEL_ESCAPE, std::move(data), location);
}
void UIManager::HideUI_PaenlEscape(bool destroy) { HideSlot(mEscapePanel, destroy); }

UIBase* UIManager::ShowUI_PanelBuyBuilding(std::shared_ptr<UIBuyBuildingPanelData> data, UILocation location) {
    return ShowHud(mBuyBuildPanel, PATH_UI_PANEL_BUILD, std::move(data), location);
}
void UIManager::HideUI_PanelBuyBuilding(bool destroy) { HideSlot(mBuyBuildPanel, destroy); }

UIBase* UIManager::ShowUI_PanelBuyLandmark(std::shared_ptr<UIBuyLandmarkPanelData> data, UILocation location) {
    return ShowHud(mBuyLandmarkPanel, PATH_UI_PANEL_LANDMARK, std::move(data), location);
}
void UIManager::HideUI_PanelBuyLandmark(bool destroy) { HideSlot(mBuyLandmarkPanel, destroy); }

UIBase* UIManager::ShowUI_PanelBuyResort(std::shared_ptr<UIBuyResortPanelData> data, UILocation location) {
    return ShowHud(mBuyResortkPanel, PATH_UI_PANEL_RESORT, std::move(data), location);
}
void UIManager::HideUI_PanelBuyResort(bool destroy) { HideSlot(mBuyResortkPanel, destroy); }

UIBase* UIManager::ShowUI_PanelCardSelect(std::shared_ptr<UISelectionPopupData> data, UILocation location) {
    return ShowHud(mCardSelectPanel, PATH_UI_PANEL_CARDSELECT, std::move(data), location);
}
void UIManager::HideUI_PanelCardSelect(bool destroy) { HideSlot(mCardSelectPanel, destroy); }

UIBase* UIManager::ShowUI_PanelTakeover(std::shared_ptr<UITakeoverPanelData> data, UILocation location) {
    return ShowHud(mTakeoverPanel, PATH_UI_PANEL_TAKEOVER, std::move(data), location);
}
void UIManager::HideUI_PanelTakeover(bool destroy) { HideSlot(mTakeoverPanel, destroy); }

UIBase* UIManager::ShowUI_PanelAuction(std::shared_ptr<UIAuctionPanelData> data, UILocation location) {
    return ShowHud(mAuctionPanel, PATH_UI_PANEL_AUCTION, std::move(data), location);
}
void UIManager::HideUI_PanelAuction(bool destroy) { HideSlot(mAuctionPanel, destroy); }

UIBase* UIManager::ShowUI_LackOfMarble(std::shared_ptr<UIData> data, UILocation location) {
    return ShowHud(mLackPopup, PATH_UI_POPUP_LackOfMarble, std::move(data), location);
}
void UIManager::HideUI_LackOfMarble(bool destroy) { HideSlot(mLackPopup, destroy); }

UIBase* UIManager::ShowUI_GameResult(std::shared_ptr<UIData> data, UILocation location) {
    return ShowHud(mGameResult, PATH_UI_POPUP_GameResult, std::move(data), location);
}
void UIManager::HideUI_GameResult(bool destroy) { HideSlot(mGameResult, destroy); }

}  // namespace Velmor
