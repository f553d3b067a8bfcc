#pragma once
// Joins the board (board/) to the game flow (game/): the game manager's board interfaces are
// answered by the board's own components, the board's links (a player's corner, a picked tile,
// the selection panels) by the game manager and the panel manager. Called once at start-up.
namespace Velmor::App {

class GameBoardParts {
public:
    GameBoardParts() = delete;
    static void Install();
};

}  // namespace Velmor::App
