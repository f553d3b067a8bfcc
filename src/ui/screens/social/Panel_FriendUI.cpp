/*
 * Builds the friend list when the panel opens, by copying an entry template into the grid once per
 * friend. Each copy is named, reset and handed to its slot_Friend, which fills itself and may
 * throw. The first entry that fails ends the listing, but the entries before it stay and are still
 * laid out.
 */
#include "ui/screens/social/Panel_FriendUI.h"

#include <exception>

#include "account/AuthManager.h"
#include "assets/ResManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/social/slot_Friend.h"

namespace Velmor {

void Panel_FriendUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        ScreenUtil::Bind(this, "Contents/Btn_exit", [this] { BTN_Exit(); });
        slot_prefab = ResManager::Instance().LoadObject(SLOT_RESOURCE);
        grid = ScreenUtil::Find<Engine::UIGrid>(this, GRID_PATH);
        if (slot_prefab == nullptr || grid == nullptr) {
            Engine::Log::Error(std::string("Panel_FriendUI: no entry template ") + SLOT_RESOURCE + " or no grid");
            return;
        }
        // This inner block keeps a bad entry from skipping Reposition below; the outer one covers
        // the set-up steps.
        try {
            int index = 0;
            for (const boost::json::value& entry : AuthManager::Instance().getFriendList()) {
                if (!entry.is_object()) throw std::runtime_error("friend entry is not an object");
                Engine::GameObject* obj = slot_prefab->Instantiate(grid->transform());
                if (obj == nullptr) throw std::runtime_error("friend entry could not be made");
                // The index is raised before use, so the first entry is "Friend1".
                obj->SetName("Friend" + std::to_string(++index));
                // Resets the scale and position under the grid; Reposition sets out the entries
                // afterwards.
                obj->transform()->SetLocalScale({1, 1, 1});
                obj->transform()->SetLocalPosition({0, 0, 0});
                auto* slot = obj->GetComponent<slot_Friend>();
                // A component already on the template is reused, so an entry does not get a second
                // one.
                if (slot == nullptr) slot = obj->AddComponent<slot_Friend>();
                try {
                    slot->Set(this, entry.as_object());
                } catch (...) {
                    // The entry that failed is not left half-filled; those before it stay.
                    Engine::DestroyImmediate(obj);
                    // Passed on to the handler around the loop, which logs it and so stops the
                    // listing.
                    throw;
                }
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
        grid->Reposition();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void Panel_FriendUI::BTN_Exit() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelFriend(true);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
