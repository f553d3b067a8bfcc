#pragma once
// What the game flow asks of the board in the scene (board/ implements it on its board
// component). The game manager adds the board to its own scene object through the factory of
// BoardParts, creates and loads it on entering a game and clears it at the end.
#include <cstddef>
#include <string>
#include <vector>

#include "net/MonopolySet.h"

namespace Engine {
class Component;
}

namespace Velmor {

class ITileInfo;

class IMap {
public:
    virtual ~IMap() = default;

    // The component behind the interface (held weakly by the game manager, destroyed at the end).
    virtual Engine::Component* Component() = 0;

    // Builds the board from the map resource; false when one exists or the map has no resource.
    virtual bool Create(const std::string& mapId) = 0;
    // Indexes the tiles.
    virtual bool Load() = 0;
    // Destroys the board instance.
    virtual void Clear() = 0;
    // The tile with that identifier, or null; valid for the current call only.
    virtual ITileInfo* FindTile(const std::string& tileId) const = 0;
    // How many tiles the board has (0 before it is loaded).
    virtual std::size_t TileCount() const = 0;
    // Marks the tiles of a completed monopoly and sets their multipliers.
    virtual void MonopolySet(const std::vector<Velmor::MonopolySet>& list) = 0;

    // The selection modes of the board.
    virtual void WorldTourActive(bool on) = 0;
    virtual void OlympicActive(bool on) = 0;
    virtual void AuctionSelectActive(bool on) = 0;
    virtual void AuctionActive(bool on, const std::string& tileId) = 0;
    // Makes sure the board carries its touch picker (added when missing).
    virtual void EnsureTileSelection() = 0;
};

}  // namespace Velmor
