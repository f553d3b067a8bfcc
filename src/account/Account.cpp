#include "account/Account.h"

#include <boost/json/parse.hpp>

#include <limits>

#include "core/JsonRead.h"
#include "protocol/AccountData.h"

namespace Velmor {

namespace {

// The client holds gems as a 32-bit number: a count beyond it reads as none, as any number that
// does not fit its member.
std::int32_t GemCount(std::int64_t gem) {
    if (gem < std::numeric_limits<std::int32_t>::min() || gem > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(gem);
}

std::shared_ptr<Inventory> MakeInventory(const Protocol::InventoryData& data) {
    auto inventory = std::make_shared<Inventory>();
    inventory->item.resize(data.item.size());
    inventory->dice.resize(data.dice.size());
    inventory->character.reserve(data.character.size());
    for (const Protocol::CharacterData& owned : data.character) {
        CharItem& item = inventory->character.emplace_back();
        item.uuid = owned.uuid;
        item.category = owned.category;
        item.id = owned.id;
        item.count = owned.count;
        item.level = owned.level;
        item.exp = owned.exp;
    }
    return inventory;
}

}  // namespace

Account Account::Parse(const std::string& text) {
    boost::json::value root = boost::json::parse(text);  // throws on a text that is not JSON
    if (!root.is_object()) throw ParseError("the account text is not a JSON object");
    auto data = Protocol::Read<Protocol::AccountData>(root);
    Account a;
    a.userKey = std::move(data.userKey);
    a.gem = GemCount(data.gem);
    a.marble = data.marble;
    a.coin = data.coin;
    a.platform = std::move(data.platform);
    a.id = std::move(data.id);
    a.nickname = std::move(data.nickname);
    a.main_character = std::move(data.main_character);
    a.create = std::move(data.create);
    a.last = std::move(data.last);
    if (data.inventory) a.inventory = MakeInventory(*data.inventory);
    return a;
}

}  // namespace Velmor
