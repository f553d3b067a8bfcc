#pragma once
// One board tile as the game flow and the in-game panels see it. The board's tile component
// (board/TileInfo) implements it; everyone reaches a tile only through the game manager's board
// (`GameManager::Map()->FindTile(id)`) and never keeps the pointer past the call (records and
// callbacks name the tile by its identifier and look it up again).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TileType.h"
#include "rules/Tile.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Velmor {

class ITileInfo {
public:
    virtual ~ITileInfo() = default;

    virtual const std::string& ObjectID() const = 0;
    virtual TileType Type() const = 0;
    // The owner's user identifier; empty when unowned.
    virtual const std::string& TileOwner() const = 0;
    // The building list last built (indexed by BuildingLevel).
    virtual const std::vector<std::int32_t>& BuildList() const = 0;
    // The takeover price the takeover panel stored on the tile.
    virtual std::int64_t TakeOverPrice() const = 0;
    virtual void SetTakeOverPrice(std::int64_t price) = 0;

    // What the panels read: the authored description (name, price list), the tile's picture
    // ("flag_{mark}" in lower case) and the toll multiplier last set (1 when none).
    virtual const Data::Tile& Desc() const = 0;
    virtual std::string FlagSprite() const = 0;
    virtual float Multiplier() const = 0;
    bool HaveOwner() const { return !TileOwner().empty(); }

    // Raises the list for the owner (grey when bankrupt); onEnd runs when the construction
    // animation has ended. No list builds nothing.
    virtual void Build(const std::string& owner, const std::optional<std::vector<std::int32_t>>& list,
                       std::function<void()> onEnd, bool bankrupt = false) = 0;
    // Removes every building with its animation; onEnd runs when that has ended.
    virtual void AllDestroy(std::function<void()> onEnd) = 0;
    // Gives the tile back to the bank: the buildings and the flag go with their animation, the
    // monopoly and olympic marks and the multiplier with them, and the tile has no owner.
    virtual void Release() = 0;
    // The monopoly mark on or off.
    virtual void MonopolySet(bool on) = 0;
    // The toll multiplier text ("2" shows x2; "1" or "0" clears it).
    virtual void SetMulti(const std::string& text) = 0;

    // The olympic effect standing on the tile (null when none) and its anchor.
    virtual Engine::GameObject* OlympicEffect() const = 0;
    virtual void SetOlympicEffect(Engine::GameObject* effect) = 0;
    virtual Engine::Transform* OlympicAnchor() const = 0;
};

}  // namespace Velmor
