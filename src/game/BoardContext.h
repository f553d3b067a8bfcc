#pragma once
// What the board reads of the game while it stands: the players (their seat colour, character and
// tile; a walk moves a player's tile), the room's buy-in and the local player. The game manager
// hands one to each part of the board when it creates it, so the board never asks the game
// manager itself. Without one (a part made on its own) the board sees no players, a buy-in of 0
// and no local player.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/PlayerData.h"

namespace Engine {
class GameObject;
}

namespace Velmor {

struct BoardContext {
    using PlayerTable = std::vector<std::pair<std::string, PlayerData>>;

    std::function<PlayerTable&()> players;
    std::function<std::int64_t()> buyIn;
    std::function<std::string()> me;
    // Where the pieces go in the scene (null: the scene's root).
    std::function<Engine::GameObject*()> piecesParent;

    // The player under uid, or null.
    PlayerData* Player(const std::string& uid) const {
        if (!players || uid.empty()) return nullptr;
        for (auto& [key, value] : players())
            if (key == uid) return &value;
        return nullptr;
    }
    const PlayerTable& Players() const {
        static const PlayerTable none;
        return players ? players() : none;
    }
    std::int64_t BuyIn() const { return buyIn ? buyIn() : 0; }
    std::string Me() const { return me ? me() : std::string(); }
    Engine::GameObject* PiecesParent() const { return piecesParent ? piecesParent() : nullptr; }
};

}  // namespace Velmor
