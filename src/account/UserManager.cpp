/*
 * Holds the signed-in account's fields and lets callers look up an owned character by uuid.
 */
#include "account/UserManager.h"

#include <exception>

#include "account/Account.h"
#include "engine/log/Log.h"

namespace Velmor {

void UserManager::UserParse(const std::string& userData) {
    // Filled apart from the members, so an exception halfway through parsing cannot leave old and
    // new data mixed.
    Account account;
    try {
        account = Account::Parse(userData);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("User Parsing Error : ") + e.what());
        return;
    }
    _uid = std::move(account.id);
    _nickname = std::move(account.nickname);
    _charuid = std::move(account.main_character);
    _marble = account.marble;
    _createdate = std::move(account.create);
    _lastlogindate = std::move(account.last);
    _coin = account.coin;
    _gem = account.gem;
    _platform = std::move(account.platform);
    inventory = std::move(account.inventory);
}

const CharItem* UserManager::GetCharItem(const std::string& uuid) const {
    if (!inventory) return nullptr;
    // The result points into the inventory, so do not keep it across a UserParse, which replaces
    // that inventory.
    for (const CharItem& item : inventory->character)
        if (item.uuid == uuid) return &item;
    return nullptr;
}

}  // namespace Velmor
