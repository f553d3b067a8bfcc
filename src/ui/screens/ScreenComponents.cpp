/*
 * Ties type-name strings to the C++ classes behind the screens, so that a layout can ask for a
 * component by name. Register runs straight through: framework components first, then panels
 * through UIManager, helper components directly through the ComponentRegistry, and the remaining
 * screen groups through their own Register functions.
 */
#include "ui/screens/ScreenComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "ui/UIManager.h"
#include "ui/screens/common/LocalizedLabel.h"
#include "ui/screens/decision/DecisionScreens.h"
#include "ui/screens/hud/HudScreens.h"
#include "ui/screens/result/ResultScreens.h"
#include "ui/screens/tileinfo/TileInfoScreens.h"
#include "ui/screens/lobby/BuyinDropdown.h"
#include "ui/screens/lobby/CreateRoomUI.h"
#include "ui/screens/lobby/LobbyUI.h"
#include "ui/screens/lobby/LoginBTN.h"
#include "ui/screens/lobby/NicknameUI.h"
#include "ui/screens/lobby/Panel_Ready.h"
#include "ui/screens/lobby/slot_Lobby.h"
#include "ui/screens/menu/LoadingUI.h"
#include "ui/screens/menu/Panel_CommonPopup.h"
#include "ui/screens/menu/Panel_MainUI.h"
#include "ui/screens/menu/Panel_TopbarUI.h"
#include "ui/screens/menu/UIMeshController.h"
#include "ui/screens/social/SocialScreens.h"
#include "ui/screens/store/StoreScreens.h"

namespace Velmor {

void ScreenComponents::Register() {
    UIManager::RegisterFrameworkComponents();
    // The string is written apart from the template argument, so renaming a class does not rename
    // what layouts refer to; change both sides together.
    UIManager::RegisterPanel<LoginBTN>("LoginBTN");
    UIManager::RegisterPanel<NicknameUI>("NicknameUI");
    UIManager::RegisterPanel<LobbyUI>("LobbyUI");
    UIManager::RegisterPanel<CreateRoomUI>("CreateRoomUI");
    UIManager::RegisterPanel<slot_Lobby>("slot_Lobby");
    UIManager::RegisterPanel<Panel_Ready>("Panel_Ready");
    UIManager::RegisterPanel<Panel_MainUI>("Panel_MainUI");
    UIManager::RegisterPanel<Panel_TopbarUI>("Panel_TopbarUI");
    UIManager::RegisterPanel<Panel_CommonPopup>("Panel_CommonPopup");
    UIManager::RegisterPanel<LoadingUI>("LoadingUI");
    // This helper goes to the registry directly rather than through RegisterPanel, as do
    // UIMeshController and LocalizedLabel.
    Engine::ComponentRegistry::Register<BuyinDropdown>("BuyinDropdown");
    Engine::ComponentRegistry::Register<UIMeshController>("UIMeshController");
    // A group such as this one keeps its own list of names, so its components are not repeated
    // here.
    StoreScreens::Register();
    SocialScreens::Register();
    Engine::ComponentRegistry::Register<LocalizedLabel>("LocalizedLabel");
    DecisionScreens::Register();
    HudScreens::Register();
    ResultScreens::Register();
    TileInfoScreens::Register();
}

}  // namespace Velmor
