#pragma once
// The account's owned things: items, dice and characters.
#include <vector>

#include "account/CharItem.h"
#include "account/InventoryItem.h"

namespace Velmor {

class Inventory {
public:
    std::vector<InventoryItem> item;
    std::vector<InventoryItem> dice;
    std::vector<CharItem> character;
};

}  // namespace Velmor
