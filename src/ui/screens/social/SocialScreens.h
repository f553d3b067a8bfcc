#pragma once
// Registers the friend list with its entry and the two settings panels under the type names
// their layouts use. Called by ScreenComponents::Register.
namespace Velmor {

class SocialScreens {
public:
    static void Register();
};

}  // namespace Velmor
