/*
 * Runs the store's tabs, its buy buttons and the sold state of its character slots. Init finds the
 * widgets, binds the buttons of each tab, opens the requested tab, subscribes to account refreshes
 * and then runs the refresh handler once itself. A tap on a buy button ends in one of the BTN_Buy
 * methods, which pass the identifier to the server and change nothing on screen. The sold state is
 * worked out from the character table and the player's inventory each time UpdateAccountInfoFunc
 * runs.
 */
#include "ui/screens/store/Panel_Store.h"

#include <exception>

#include "account/CharItem.h"
#include "account/Inventory.h"
#include "account/UserManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "ui/UIEvent/AccountInfoRefresh.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

// Gives the path of an object inside a slot, below the panel: tab Coin, slot 2 and child Btn_buy
// give "Coin/Scroll View/Grid/Slot2/Btn_buy". The layout's slot names count from 1.
std::string Panel_Store::SlotPath(const std::string& tab, int slot, const char* child) {
    return tab + "/Scroll View/Grid/Slot" + std::to_string(slot) + "/" + child;
}

std::optional<std::string> Panel_Store::getCharacterIdByStoreIdx(int storeIdx) {
    // The table is held by identifier, so with two characters at one index the smaller
    // identifier wins; the content gives every index one character.
    for (const auto& [id, info] : TableManager::Instance().CharacterInfos())
        if (info.StoreIdx == storeIdx) return id;
    return std::nullopt;
}

int Panel_Store::getCharacterStoreIndex(const std::string& charId) {
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(charId);
    return it == table.end() ? 0 : it->second.StoreIdx;
}

// Compares the character id and ignores the uuid, so one owned copy is enough. An account with no
// inventory owns nothing.
bool Panel_Store::isSoldCharacter(const std::string& charId) {
    const UserManager* user = &UserManager::Instance();
    if (user->inventory == nullptr) return false;
    for (const CharItem& item : user->inventory->character)
        if (item.id == charId) return true;
    return false;
}

void Panel_Store::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    Engine::Log::Info("Panel_Store::Init()");
    // The cast gives null when the data is absent or of another type; the tab choice further down
    // checks for that.
    uidata = std::dynamic_pointer_cast<UIStorePanelData>(data);
    try {
        ExitBtn = ScreenUtil::Find<Engine::UIButton>(this, "Btn_Exit");
        tabMap.clear();
        for (const char* tab : TABS) {
            const std::string name = tab;
            tabMap[name] = ScreenUtil::FindObject(this, "Tab/" + name);
            // The name is captured by value because the loop's string is gone after each pass,
            // long before the button is pressed.
            ScreenUtil::Bind(this, "Tab/" + name + "/Off", [this, name] { ChangeTab(name); });
        }
        BindSlots("Coin", COIN_SLOTS, &Panel_Store::BTN_BuyCoin, COIN_PRODUCTS);
        BindSlots("Gem", GEM_SLOTS, &Panel_Store::BTN_BuyGem, GEM_PRODUCTS);
        // The slot number is also the store index: a character with StoreIdx 3 appears in Slot3,
        // and one with index 0 appears in no slot.
        for (int slot = 1; slot <= CHARACTER_SLOTS; ++slot) {
            // A slot with no character on sale is bound with no identifier.
            const std::string charId = getCharacterIdByStoreIdx(slot).value_or(std::string());
            ScreenUtil::Bind(this, SlotPath("Character", slot, "Btn_buy"), [this, charId] { BTN_BuyCharacter(charId); });
            ShowCharacterSlot(slot, charId);
        }
        ChangeTab(uidata ? uidata->Tabname() : std::string());
        ScreenUtil::Bind(ExitBtn, [this] { BTN_Exit(); });
        if (UINotiManager* noti = UINotiManager::Instance())
            m_Subscriptions += noti->Subscribe(this, &Panel_Store::UpdateAccountInfoFunc);
        // Run once by hand so the sold marks are right on opening, without waiting for the next
        // account update.
        UpdateAccountInfoFunc(UIEvent::AccountInfoRefresh());
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void Panel_Store::BindSlots(const std::string& tab, int count, void (Panel_Store::*buy)(const std::string&),
                            const char* const* products) {
    for (int slot = 1; slot <= count; ++slot) {
        // Slots count from 1 and the array from 0: Slot1 of the Coin tab gets products[0], "cs1",
        // and Slot4 gets "cs4". The count must not exceed the array's length, as nothing checks it
        // here.
        const std::string product = products[slot - 1];
        ScreenUtil::Bind(this, SlotPath(tab, slot, "Btn_buy"), [this, buy, product] { (this->*buy)(product); });
    }
}

void Panel_Store::ShowCharacterSlot(int slot, const std::string& charId) {
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(charId);
    // Without a table record the slot keeps the picture and text of the layout.
    if (it == table.end()) return;
    Engine::GameObject* slotObj = gameObject()->Find(SlotPath("Character", slot, ""));
    if (slotObj == nullptr) return;
    if (Engine::GameObject* icon = slotObj->Find("Icon"))
        if (auto* sprite = icon->GetComponent<Engine::UISprite>()) sprite->SetSpriteName(it->second.Sprite);
    if (Engine::GameObject* name = slotObj->Find("Label_name"))
        if (auto* label = name->GetComponent<Engine::UILabel>()) label->SetText(TableManager::Instance().Localize(it->second.Name));
}

// Switches every tab on or off by comparing its name with the given one, so exactly the match
// stays on; a name that is not in tabMap turns them all off. Init comes through here too, so
// opening the store also plays the click sound.
void Panel_Store::ChangeTab(const std::string& tabname) {
    Engine::Log::Info("Panel_Store::ChangeTab " + tabname);
    for (const auto& [name, tab] : tabMap) {
        const bool on = name == tabname;
        Engine::Log::Info("Panel_Store::key=" + name + ", " + (on ? "On" : ""));
        if (tab != nullptr)
            if (Engine::GameObject* onMark = tab->Find("On")) onMark->SetActive(on);
        if (Engine::GameObject* content = gameObject()->Find(name)) content->SetActive(on);
    }
    ScreenUtil::ClickSound();
}

// The Sold mark and the buy button are opposites: if the character with store index 2 is owned,
// Slot2 shows its mark and hides its button. A slot with no character counts as not sold.
void Panel_Store::UpdateAccountInfoFunc(const UIEvent::AccountInfoRefresh& e) {
    (void)e;
    for (int slot = 1; slot <= CHARACTER_SLOTS; ++slot) {
        const std::optional<std::string> charId = getCharacterIdByStoreIdx(slot);
        const bool sold = charId && isSoldCharacter(*charId);
        if (Engine::GameObject* mark = gameObject()->Find(SlotPath("Character", slot, "Sold"))) mark->SetActive(sold);
        if (Engine::GameObject* buy = gameObject()->Find(SlotPath("Character", slot, "Btn_buy"))) buy->SetActive(!sold);
    }
}

void Panel_Store::BTN_BuyCoin(const std::string& productID) {
    if (Server* server = Server::Instance()) server->BuyCoin(productID);
}

void Panel_Store::BTN_BuyGem(const std::string& productID) {
    if (Server* server = Server::Instance()) server->BuyGem(productID);
}

// Here the identifier is a character's key in the character table, not a product code like those
// of the coin and gem slots.
void Panel_Store::BTN_BuyCharacter(const std::string& productID) {
    if (Server* server = Server::Instance()) server->BuyCharacter(productID);
}

void Panel_Store::BTN_Exit() {
    Engine::Log::Info("Panel_Store::BTN_Exit()");
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelStore(true);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
