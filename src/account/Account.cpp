/*
 * Turns the account's JSON text into an Account with its inventory. Parse insists only that the
 * text is JSON with an object at the root, then reads the members through the JsonRead helpers.
 * ReadInventory decides whether there is an inventory at all and passes each character object to
 * ReadCharItem.
 */
#include "account/Account.h"

#include <boost/json/parse.hpp>

#include "core/JsonRead.h"

namespace Velmor {

namespace {

CharItem ReadCharItem(const boost::json::value& node) {
    using R = JsonRead;
    CharItem item;
    item.uuid = R::ReadString(R::FindIgnoreCase(&node, "uuid"));
    item.category = static_cast<ItemCategory>(R::ReadInt(R::FindIgnoreCase(&node, "category")));
    item.id = R::ReadString(R::FindIgnoreCase(&node, "id"));
    item.count = R::ReadInt(R::FindIgnoreCase(&node, "count"));
    item.level = R::ReadInt(R::FindIgnoreCase(&node, "level"));
    item.exp = R::ReadInt(R::FindIgnoreCase(&node, "exp"));
    return item;
}

std::shared_ptr<Inventory> ReadInventory(const boost::json::value* node) {
    // Null means the account came without an inventory object; an empty object gives an inventory
    // with three empty lists instead.
    if (node == nullptr || !node->is_object()) return nullptr;
    auto inventory = std::make_shared<Inventory>();
    // InventoryItem has no members, so only the number of entries is kept: an array of three gives
    // three blank items. Dice are handled the same way.
    if (const boost::json::array* items = JsonRead::AsArray(JsonRead::FindIgnoreCase(node, "item")))
        inventory->item.resize(items->size());
    if (const boost::json::array* dice = JsonRead::AsArray(JsonRead::FindIgnoreCase(node, "dice")))
        inventory->dice.resize(dice->size());
    // Entries that are not objects are dropped, so this list can be shorter than its array, while
    // items and dice keep the full count.
    if (const boost::json::array* chars = JsonRead::AsArray(JsonRead::FindIgnoreCase(node, "character")))
        for (const boost::json::value& entry : *chars)
            if (entry.is_object()) inventory->character.push_back(ReadCharItem(entry));
    return inventory;
}

}  // namespace

Account Account::Parse(const std::string& text) {
    boost::json::value root = boost::json::parse(text);  // throws on a text that is not JSON
    if (!root.is_object()) throw ParseError("the account text is not a JSON object");
    using R = JsonRead;
    // The fields fill a local object returned at the end, so an exception leaves no half-read
    // account with the caller.
    Account a;
    a.userKey = R::ReadString(R::FindIgnoreCase(&root, "userKey"));
    a.gem = R::ReadInt(R::FindIgnoreCase(&root, "gem"));
    a.marble = R::ReadLong(R::FindIgnoreCase(&root, "marble"));
    a.coin = R::ReadLong(R::FindIgnoreCase(&root, "coin"));
    a.platform = R::ReadString(R::FindIgnoreCase(&root, "platform"));
    a.id = R::ReadString(R::FindIgnoreCase(&root, "id"));
    a.nickname = R::ReadString(R::FindIgnoreCase(&root, "nickname"));
    a.main_character = R::ReadString(R::FindIgnoreCase(&root, "main_character"));
    a.create = R::ReadString(R::FindIgnoreCase(&root, "create"));
    a.last = R::ReadString(R::FindIgnoreCase(&root, "last"));
    a.inventory = ReadInventory(R::FindIgnoreCase(&root, "inventory"));
    return a;
}

}  // namespace Velmor
