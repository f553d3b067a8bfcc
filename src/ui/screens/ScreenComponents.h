#pragma once
// Registers the panel, list-entry and helper components of the sign-in, lobby, ready-room,
// menu, popup and loading screens under the type names their layouts use. Call once per world
// before the first layout is instantiated (the program does it at start-up).
namespace Velmor {

class ScreenComponents {
public:
    static void Register();
};

}  // namespace Velmor
