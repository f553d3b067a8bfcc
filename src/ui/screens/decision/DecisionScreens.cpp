/*
 * Ties the in-game decision panel classes to text keys in UIManager. The template argument picks
 * the class and the string is the key it is registered under, spelled here exactly like the class
 * name.
 */
#include "ui/screens/decision/DecisionScreens.h"

#include "ui/UIManager.h"
#include "ui/screens/decision/NoMoneyPassageUI.h"
#include "ui/screens/decision/Panel_AuctionUI.h"
#include "ui/screens/decision/Panel_BuyLandmarkUI.h"
#include "ui/screens/decision/Panel_BuyResortUI.h"
#include "ui/screens/decision/Panel_Escape.h"
#include "ui/screens/decision/Panel_IngameBuild.h"
#include "ui/screens/decision/Panel_TakeoverUI.h"
#include "ui/screens/decision/Panel_Warning.h"
#include "ui/screens/decision/Panel_WorldTour.h"
#include "ui/screens/decision/SelectionPopUp.h"

namespace Velmor {

// The compiler does not compare a key with its class, so renaming a class leaves the key as it
// was. A layout that uses a key has to change together with it.
void DecisionScreens::Register() {
    UIManager::RegisterPanel<Panel_IngameBuild>("Panel_IngameBuild");
    UIManager::RegisterPanel<Panel_BuyLandmarkUI>("Panel_BuyLandmarkUI");
    UIManager::RegisterPanel<Panel_BuyResortUI>("Panel_BuyResortUI");
    UIManager::RegisterPanel<Panel_TakeoverUI>("Panel_TakeoverUI");
    UIManager::RegisterPanel<Panel_Escape>("Panel_Escape");
    UIManager::RegisterPanel<Panel_Warning>("Panel_Warning");
    UIManager::RegisterPanel<Panel_AuctionUI>("Panel_AuctionUI");
    UIManager::RegisterPanel<SelectionPopUp>("SelectionPopUp");
    UIManager::RegisterPanel<Panel_WorldTour>("Panel_WorldTour");
    UIManager::RegisterPanel<NoMoneyPassageUI>("NoMoneyPassageUI");
}

}  // namespace Velmor
