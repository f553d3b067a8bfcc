#pragma once
// The character panel ("Panel_Character"): one slot_Character entry per owned character, the
// main character's toggle on. Choosing an entry asks the server to change the main character;
// the entries are rebuilt when the account update arrives (AccountInfoRefresh).
#include <memory>

#include "core/ListenerBus.h"
#include "ui/UIBase.h"

namespace Engine {
class Prefab;
class UIButton;
class UIGrid;
}  // namespace Engine

namespace Velmor {
namespace UIEvent {
class AccountInfoRefresh;
}

class Panel_Character : public UIBase {
public:
    static constexpr const char* SLOT_RESOURCE = "UIPrefab/Slot_Character";
    static constexpr const char* GRID_PATH = "Contents/Inventory/Cardbox/Scroll View/Grid";

    void Init(std::shared_ptr<UIData> data) override;
    void BTN_Exit();
    // Rebuilds the entries from the account's character inventory.
    void RefreshFunc(const UIEvent::AccountInfoRefresh& e);

    Engine::UIGrid* grid = nullptr;
    std::shared_ptr<const Engine::Prefab> slot_prefab;

protected:
    void Awake() override;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    void Fill();

};

}  // namespace Velmor
