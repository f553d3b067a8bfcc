/*
 * Hands UIManager both result classes by name; the row type goes through the same call as the
 * panel.
 */
#include "ui/screens/result/ResultScreens.h"

#include "ui/UIManager.h"
#include "ui/screens/result/Panel_GameResult.h"
#include "ui/screens/result/SlotResult.h"

namespace Velmor {

void ResultScreens::Register() {
    UIManager::RegisterPanel<Panel_GameResult>("Panel_GameResult");
    UIManager::RegisterPanel<SlotResult>("SlotResult");
}

}  // namespace Velmor
