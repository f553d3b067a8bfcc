#pragma once
// Registers the in-game HUD and its player panels under the type names their layouts use.
namespace Velmor {

class HudScreens {
public:
    static void Register();
};

}  // namespace Velmor
