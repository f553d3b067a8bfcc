#pragma once
// The store ("Panel_store"): three tabs — coins, gems, characters — each with its buy buttons.
// A purchase is only a request: balances and the characters' sold marks change when the
// server's account update arrives (AccountInfoRefresh).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ListenerBus.h"
#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class UIButton;
}  // namespace Engine

namespace Velmor {
namespace UIEvent {
class AccountInfoRefresh;
}

class Panel_Store : public UIBase {
public:
    static constexpr int COIN_SLOTS = 4;
    static constexpr int GEM_SLOTS = 4;
    static constexpr int CHARACTER_SLOTS = 5;
    static constexpr const char* COIN_PRODUCTS[COIN_SLOTS] = {"cs1", "cs2", "cs3", "cs4"};
    static constexpr const char* GEM_PRODUCTS[GEM_SLOTS] = {"j1.m", "j2.m", "j3.m", "j4.m"};
    static constexpr const char* TABS[3] = {"Coin", "Gem", "Character"};

    void Init(std::shared_ptr<UIData> data) override;

    void ChangeTab(const std::string& tabname);
    void BTN_BuyCoin(const std::string& productID);
    void BTN_BuyGem(const std::string& productID);
    void BTN_BuyCharacter(const std::string& productID);
    void BTN_Exit();
    // Sold marks of the character slots from the player's inventory.
    void UpdateAccountInfoFunc(const UIEvent::AccountInfoRefresh& e);

    // The first character of the table sold at that store index, or none.
    static std::optional<std::string> getCharacterIdByStoreIdx(int storeIdx);
    // The character's store index (0 for one not in the table: the starting characters' index).
    static int getCharacterStoreIndex(const std::string& charId);
    // Whether the player's character inventory holds that character.
    static bool isSoldCharacter(const std::string& charId);

    Engine::UIButton* ExitBtn = nullptr;
    std::map<std::string, Engine::GameObject*> tabMap;
    std::shared_ptr<UIStorePanelData> uidata;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    // Binds the buy buttons of one tab: slot n (from 1) calls `buy` with products[n - 1].
    void BindSlots(const std::string& tab, int count, void (Panel_Store::*buy)(const std::string&),
                   const char* const* products);
    // Shows a character slot's picture and name from the table.
    void ShowCharacterSlot(int slot, const std::string& charId);
    static std::string SlotPath(const std::string& tab, int slot, const char* child);

};

}  // namespace Velmor
