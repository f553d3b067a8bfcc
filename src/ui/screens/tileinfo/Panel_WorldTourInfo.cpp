/*
 * Closes the world tour panel through its own UIManager call; the rest comes from Panel_TitleInfo.
 */
#include "ui/screens/tileinfo/Panel_WorldTourInfo.h"

#include "ui/UIManager.h"

namespace Velmor {

void Panel_WorldTourInfo::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelWorldTourInfo(true);
}

}  // namespace Velmor
