/*
 * Makes the store's classes known by name, the panels to UIManager and the list entry to the
 * component registry.
 */
#include "ui/screens/store/StoreScreens.h"

#include "engine/resource/ComponentRegistry.h"
#include "ui/UIManager.h"
#include "ui/screens/store/Panel_Character.h"
#include "ui/screens/store/Panel_Store.h"
#include "ui/screens/store/slot_Character.h"

namespace Velmor {

void StoreScreens::Register() {
    UIManager::RegisterPanel<Panel_Store>("Panel_Store");
    UIManager::RegisterPanel<Panel_Character>("Panel_Character");
    // slot_Character is a plain component, not a panel, so it goes to the other registry.
    Engine::ComponentRegistry::Register<slot_Character>("slot_Character");
}

}  // namespace Velmor
