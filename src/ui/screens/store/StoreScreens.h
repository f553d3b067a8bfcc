#pragma once
// Registers the store and character panels and their list entry under the type names their
// layouts use. Called by ScreenComponents::Register.
namespace Velmor {

class StoreScreens {
public:
    static void Register();
};

}  // namespace Velmor
