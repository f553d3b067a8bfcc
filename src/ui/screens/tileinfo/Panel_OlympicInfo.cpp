/*
 * Closes the olympics panel through its own UIManager call; the rest comes from Panel_TitleInfo.
 */
#include "ui/screens/tileinfo/Panel_OlympicInfo.h"

#include "ui/UIManager.h"

namespace Velmor {

void Panel_OlympicInfo::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelOlympicsInfo(true);
}

}  // namespace Velmor
