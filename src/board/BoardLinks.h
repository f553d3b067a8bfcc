#pragma once
// What the board needs from the game flow and the panels beside it, installed at start-up by the
// program (and by tests): the HUD corner of each player, the dispatch of a picked tile, and the
// selection panels shown while a pick is on. Each is optional; a missing link does nothing (a
// player without a corner, a pick nobody takes, no panel). Reset with the world.
#include <functional>
#include <string>

namespace Velmor {

class TileInfo;

enum class SelectPanel { WorldTour, Olympic, Auction };

struct BoardLinks {
    // The player's corner of the board (0 to 3), or -1 when the player has none.
    std::function<int(const std::string& uid)> cornerOf;
    // A tile the touch picker picked.
    std::function<void(TileInfo& tile)> selectTile;
    // Shows or hides a selection panel.
    std::function<void(SelectPanel panel, bool show)> showSelectPanel;

    static BoardLinks& Get();
    static int CornerOf(const std::string& uid) { return Get().cornerOf ? Get().cornerOf(uid) : -1; }
};

}  // namespace Velmor
