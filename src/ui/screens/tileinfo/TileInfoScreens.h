#pragma once
// Registers the tile information panels under the type names their layouts use.
namespace Velmor {

class TileInfoScreens {
public:
    static void Register();
};

}  // namespace Velmor
