#pragma once
// Joins the board (board/) to the layers above it: the game manager's board interfaces are
// answered by the board's own components, the board's links (a player's corner, a picked tile,
// the selection panels) by the game manager and the panel manager, and the in-game panels' view
// of the board (ui/screens/common/BoardView) by the loaded board's tiles. Called once at start-up.
namespace Velmor::App {

class GameBoardParts {
public:
    GameBoardParts() = delete;
    static void Install();
};

}  // namespace Velmor::App
