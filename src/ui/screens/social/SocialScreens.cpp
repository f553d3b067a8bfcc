/*
 * Registers the social screens by name, in two places. The three panels go to UIManager, whereas
 * slot_Friend is a plain component and goes to the engine's component registry instead.
 */
#include "ui/screens/social/SocialScreens.h"

#include "engine/resource/ComponentRegistry.h"
#include "ui/UIManager.h"
#include "ui/screens/social/Panel_FriendUI.h"
#include "ui/screens/social/Panel_SettingUI.h"
#include "ui/screens/social/SettingUI.h"
#include "ui/screens/social/slot_Friend.h"

namespace Velmor {

void SocialScreens::Register() {
    UIManager::RegisterPanel<Panel_FriendUI>("Panel_FriendUI");
    UIManager::RegisterPanel<Panel_SettingUI>("Panel_SettingUI");
    UIManager::RegisterPanel<SettingUI>("SettingUI");
    Engine::ComponentRegistry::Register<slot_Friend>("slot_Friend");
}

}  // namespace Velmor
