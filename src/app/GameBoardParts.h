#pragma once
// Joins the board (board/) to the layers above it: the game manager makes the board's own
// components as its board, pieces and dice (each handed the game's context), and the board's
// links (a player's corner, a picked tile, the selection panels) go to the game manager and the
// panel manager. Called once at start-up.
namespace Velmor::App {

class GameBoardParts {
public:
    GameBoardParts() = delete;
    static void Install();
};

}  // namespace Velmor::App
