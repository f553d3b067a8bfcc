#pragma once
// The account object: sent as the JSON text `user` of "login" and "update_account_info", each
// member matched by name in any letter case. The server keeps its accounts in this form too.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ItemCategory.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// An owned character. An account owns each character at most once, so the server uses the
// character's identifier as the instance identifier too.
struct CharacterData {
    std::string uuid;   // instance identifier
    ItemCategory category = ItemCategory::Character;
    std::string id;     // character-table key
    std::int32_t count = 1;
    std::int32_t level = 1;
    std::int32_t exp = 0;
    static constexpr auto Fields() {
        return std::tuple{Member("uuid", &CharacterData::uuid, BY_NAME), Member("category", &CharacterData::category, BY_NAME),
                          Member("id", &CharacterData::id, BY_NAME),     Member("count", &CharacterData::count, BY_NAME),
                          Member("level", &CharacterData::level, BY_NAME), Member("exp", &CharacterData::exp, BY_NAME)};
    }
};

// An owned item or dice: only counted, none of its members is read.
struct ItemData {
    static constexpr auto Fields() { return std::tuple{}; }
};

struct InventoryData {
    std::vector<ItemData> item;
    std::vector<ItemData> dice;
    std::vector<CharacterData> character;   // entries that are no objects are left out
    static constexpr auto Fields() {
        return std::tuple{Member("item", &InventoryData::item, BY_NAME), Member("dice", &InventoryData::dice, BY_NAME),
                          Member("character", &InventoryData::character, BY_NAME | OBJECTS_ONLY)};
    }
};

struct AccountData {
    std::string userKey;         // the server sends the public identifier here too
    std::int64_t gem = 0;
    std::int64_t marble = 0;
    std::int64_t coin = 0;
    std::string platform;
    std::string id;              // the public identifier, never the credential
    std::string nickname;
    std::string main_character;  // an owned character's identifier
    std::string create;          // "yyyy-MM-dd HH:mm:ss", UTC
    std::string last;            // the last sign-in, in the same form
    std::optional<InventoryData> inventory;   // none when it is missing or no object
    static constexpr auto Fields() {
        return std::tuple{Member("userKey", &AccountData::userKey, BY_NAME),
                          Member("gem", &AccountData::gem, BY_NAME),
                          Member("marble", &AccountData::marble, BY_NAME),
                          Member("coin", &AccountData::coin, BY_NAME),
                          Member("platform", &AccountData::platform, BY_NAME),
                          Member("id", &AccountData::id, BY_NAME),
                          Member("nickname", &AccountData::nickname, BY_NAME),
                          Member("main_character", &AccountData::main_character, BY_NAME),
                          Member("create", &AccountData::create, BY_NAME),
                          Member("last", &AccountData::last, BY_NAME),
                          Member("inventory", &AccountData::inventory, BY_NAME)};
    }
};

}  // namespace Velmor::Protocol
