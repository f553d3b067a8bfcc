/*
 * Links each tile information panel's class to a name that UIManager knows it by.
 */
#include "ui/screens/tileinfo/TileInfoScreens.h"

#include "ui/UIManager.h"
#include "ui/screens/tileinfo/Panel_DesertIsland_info.h"
#include "ui/screens/tileinfo/Panel_LandInfo.h"
#include "ui/screens/tileinfo/Panel_OlympicInfo.h"
#include "ui/screens/tileinfo/Panel_ResortInfo.h"
#include "ui/screens/tileinfo/Panel_WorldTourInfo.h"

namespace Velmor {

void TileInfoScreens::Register() {
    // The compiler can't check the string against the layout, so renaming a class needs the same
    // care here and there. Panel_DesertIsland_info differs from the others in its underscore and
    // lower-case ending.
    UIManager::RegisterPanel<Panel_LandInfo>("Panel_LandInfo");
    UIManager::RegisterPanel<Panel_ResortInfo>("Panel_ResortInfo");
    UIManager::RegisterPanel<Panel_OlympicInfo>("Panel_OlympicInfo");
    UIManager::RegisterPanel<Panel_DesertIsland_info>("Panel_DesertIsland_info");
    UIManager::RegisterPanel<Panel_WorldTourInfo>("Panel_WorldTourInfo");
}

}  // namespace Velmor
