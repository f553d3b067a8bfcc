/*
 * Builds the list of owned characters and keeps it in step with the account. Awake loads the entry
 * template and finds the grid, Init draws the list once and then listens for account refreshes,
 * and RefreshFunc draws it again. Both go through Fill, which throws away the old entries and
 * makes new ones from the inventory joined with the character table. Awake has to come first,
 * because Fill does nothing while the grid or the template is null.
 */
#include "ui/screens/store/Panel_Character.h"

#include <exception>

#include "account/CharItem.h"
#include "account/Inventory.h"
#include "account/UserManager.h"
#include "assets/ResManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "ui/UIEvent/AccountInfoRefresh.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/store/slot_Character.h"

namespace Velmor {

void Panel_Character::Awake() {
    UIBase::Awake();
    try {
        slot_prefab = ResManager::Instance().LoadObject(SLOT_RESOURCE);
        if (slot_prefab == nullptr) Engine::Log::Error(std::string("Panel_Character: no entry template ") + SLOT_RESOURCE);
        grid = ScreenUtil::Find<Engine::UIGrid>(this, GRID_PATH);
        ScreenUtil::Bind(this, "Contents/Common/Btn_Exit", [this] { BTN_Exit(); });
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void Panel_Character::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        Fill();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    // Outside the try block, so a first fill that threw still leaves the panel listening, and a
    // later account refresh can draw the list.
    if (UINotiManager* noti = UINotiManager::Instance()) m_Subscriptions += noti->Subscribe(this, &Panel_Character::RefreshFunc);
}

void Panel_Character::Fill() {
    if (grid == nullptr || slot_prefab == nullptr) return;
    // Old entries go at once, so the grid never lays out two generations side by side.
    for (Engine::Transform* child : grid->transform()->children()) Engine::DestroyImmediate(child->gameObject());
    const UserManager* user = &UserManager::Instance();
    // The old entries are already gone here, so an account without an inventory shows an empty
    // grid rather than stale characters.
    if (user->inventory == nullptr) return;
    const auto& table = TableManager::Instance().CharacterInfos();
    for (const CharItem& item : user->inventory->character) {
        const auto it = table.find(item.id);
        // An owned character without a table record is skipped, not fatal: of three owned with one
        // unknown, two entries appear.
        if (it == table.end()) {
            Engine::Log::Warning("Panel_Character: character " + item.id + " is not in the character table");
            continue;
        }
        Engine::GameObject* entry = slot_prefab->Instantiate(grid->transform());
        if (entry == nullptr) continue;
        entry->SetName(item.id);
        entry->transform()->SetLocalScale({1, 1, 1});
        // Every entry starts at zero; the single Reposition after the loop spreads them out.
        entry->transform()->SetLocalPosition({0, 0, 0});
        auto* slot = entry->GetComponent<slot_Character>();
        if (slot == nullptr) slot = entry->AddComponent<slot_Character>();
        // The comparison is by uuid, not by id, so of two owned items with the same character id
        // only the one chosen as main has its toggle on.
        slot->Set(it->second, item.uuid == user->CharUid());
    }
    grid->Reposition();
}

void Panel_Character::RefreshFunc(const UIEvent::AccountInfoRefresh& e) {
    (void)e;
    try {
        Fill();
    } catch (const std::exception& ex) {
        Engine::Log::Error(ex.what());
    }
}

void Panel_Character::BTN_Exit() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelCharacter(true);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
