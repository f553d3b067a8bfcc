/*
 * Ties the HUD's layout type names to their C++ classes; a layout using either name needs Register
 * to run first.
 */
#include "ui/screens/hud/HudScreens.h"

#include "engine/resource/ComponentRegistry.h"
#include "ui/UIManager.h"
#include "ui/screens/hud/Panel_IngameUI.h"
#include "ui/screens/hud/UserHud.h"

namespace Velmor {

void HudScreens::Register() {
    UIManager::RegisterPanel<Panel_IngameUI>("Panel_IngameUI");
    Engine::ComponentRegistry::Register<UserHud>("UserHud");
}

}  // namespace Velmor
