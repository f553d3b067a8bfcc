#pragma once
// Registers the board's authored components with the component registry, so that the map, the
// buildings, the dice and the pop-ups made from prefab documents carry them.
namespace Velmor {

class BoardComponents {
public:
    static void Register();
};

}  // namespace Velmor
