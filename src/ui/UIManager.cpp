/*
 * Creates panels from prefabs, keeps them in slots, and serialises error popups so that one is
 * open at a time. A registry show enters ShowPanel, which returns the slot's live panel or adjusts
 * the record for its placement and goes through ShowUI to CreateUI, then stamps the drawing order.
 * Hiding runs through HideSlot, which empties the slot only when the panel is destroyed. Errors
 * raised while the common popup is open collect in a queue that the per-frame update drains one by
 * one. Init has to run before connection failures can reach the player.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanelOrder.h"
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

// The root is looked up by name only while the cached reference is empty. Without a root the
// result is null, and CreateUI then leaves a new panel without a parent.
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
        // The manager is looked up when the notice arrives, not captured at registration, since it
        // may be gone by then. With nobody to show the popup, the quit action runs at once.
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) {
            notice.quit();
            return;
        }
        const std::string text = TableManager::Instance().GetString(notice.textKey);
        // The quit action sits in Ok, which makes this a popup with an action: PopupError queues
        // it even when the limit on plain errors is reached.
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
    // A resource without a panel component gets a plain UIBase, so ShowUI finds one on the
    // returned object.
    if (uibase == nullptr) uibase = obj->AddComponent<UIBase>();
    // Init runs while the object still has no parent. Parent, scale and position are set
    // afterwards and replace whatever Init gave the root transform.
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
    // The location is written before CreateUI because the panel's Init receives this same record.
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
    // The name is used as given, without the "UIPrefab/" prefix that CreateUI adds.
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
            // Only the last waiting error is compared: with A waiting, another A is dropped, but
            // A, B, A all wait.
            const auto same = [&](const std::shared_ptr<UICommonPopupData>& p) {
                return !p->Ok && !p->Yes && !p->No && p->Title == uidata->Title && p->Desc == uidata->Desc;
            };
            // Popups with an action are not counted. With eight plain errors and two quit notices
            // waiting, a ninth plain error is dropped, while a third notice is still queued.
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
    // Shows at most one popup per frame. The slot is known to be empty here, so the PopupError
    // call below displays the record and does not put it back at the end of the queue.
    if (mCommonPopup || m_PendingPopups.empty()) return;
    std::shared_ptr<UICommonPopupData> next = std::move(m_PendingPopups.front());
    m_PendingPopups.pop_front();
    // The text is taken before the record is handed on: the order in which the two arguments are
    // made is the compiler's.
    const std::string desc = next->Desc;
    PopupError(desc, std::move(next));
}

void UIManager::PopupInfo(const std::string& msg) {
    // Goes straight to the slot and never enters the waiting queue used for errors.
    ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, "Info", msg), UILocation::Center);
    PlayButtonClick();
}

UIBase* UIManager::ShowPanel(Engine::Ref<UIBase>& slot, const std::string& path, std::shared_ptr<UIData> data,
                             UILocation location, PanelPlacement placement, PanelBand band) {
    // A live panel is returned as it is: the new record and location are not applied, Init is not
    // run again, and its place in the drawing order stays.
    if (slot) {
        if (placement == PanelPlacement::Reactivate) slot->gameObject()->SetActive(true);
        return slot.Get();
    }
    switch (placement) {
        case PanelPlacement::Root:
        case PanelPlacement::Reactivate:
            break;
        case PanelPlacement::Front:
            if (!data) data = std::make_shared<UICommonPopupData>(false, std::string(), std::string());
            // This overwrites any position the caller put in the shared record.
            data->localPosition = POPUP_POSITION;
            break;
        case PanelPlacement::Hud:
            // The record carries the parent; a caller that gave none gets a plain one.
            if (!data) data = std::make_shared<UIData>();
            // The caller's own parent is replaced too. Without an open HUD the parent is left
            // empty, and CreateUI falls back to the UI root.
            data->parentObj = mPanelIngameUI ? mPanelIngameUI->gameObject() : nullptr;
            break;
    }
    slot = ShowUI(nullptr, path, std::move(data), location);
    if (slot) {
        Engine::GameObject* obj = slot->gameObject();
        Engine::UIPanelOrder* order = obj->GetComponent<Engine::UIPanelOrder>();
        if (order == nullptr) order = obj->AddComponent<Engine::UIPanelOrder>();
        order->band = static_cast<int>(band);
        // The number grows with each panel made, across all bands. Two windows opened as 4 and 7
        // share a band, so 7 draws over 4; a panel in a higher band covers both whatever its
        // number.
        order->sequence = m_NextOpening++;
    }
    return slot.Get();
}

void UIManager::HideSlot(Engine::Ref<UIBase>& slot, bool destroy) {
    HideUI(slot.Get(), destroy, 0.0f);
    // A panel that is only deactivated keeps its slot, so the next show finds it and does not
    // build a second one.
    if (destroy) slot.Reset();
}

void UIManager::HideUI_AllInfo() {
    // The list holds pointers to the slots so that HideSlot resets the members themselves and not
    // copies.
    for (Engine::Ref<UIBase>* slot : {&mLandInfoPanel, &mOlympicsInfoPanel, &mResortInfoPanel,
                                      &mDesertIslandInfoPanel, &mWorldTourInfoPanel, &mLackPopup}) {
        if (*slot) HideSlot(*slot, true);
    }
}

}  // namespace Velmor
