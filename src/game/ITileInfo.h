#pragma once
// What the game flow asks of one board tile. The board (board/) implements it on its tile
// component; the game manager reaches a tile only through the board's FindTile and never keeps the
// pointer past the call (callbacks look the tile up again by its identifier).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TileType.h"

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
