#pragma once
// An owned item or dice of the inventory; the client reads none of their members.
namespace Velmor {

class InventoryItem {};

}  // namespace Velmor
