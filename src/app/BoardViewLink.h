#pragma once
// Connects the in-game panels' view of the board (ui/screens/common/BoardView) to the board in
// the scene: a tile is looked up on the loaded board by its identifier at each call.
namespace Velmor::App {

class BoardViewLink {
public:
    static void Install();
};

}  // namespace Velmor::App
