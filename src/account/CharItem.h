#pragma once
// One owned character of the account's inventory.
#include <cstdint>
#include <string>

#include "core/ItemCategory.h"

namespace Velmor {

class CharItem {
public:
    std::string uuid;  // instance identifier
    ItemCategory category = ItemCategory::Character;
    std::string id;    // character-table key
    std::int32_t count = 0;
    std::int32_t level = 0;
    std::int32_t exp = 0;
};

}  // namespace Velmor
