/*
 * Closes the desert island panel through its own UIManager call; the rest comes from
 * Panel_TitleInfo.
 */
#include "ui/screens/tileinfo/Panel_DesertIsland_info.h"

#include "ui/UIManager.h"

namespace Velmor {

void Panel_DesertIsland_info::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelDesertIslandInfo(true);
}

}  // namespace Velmor
