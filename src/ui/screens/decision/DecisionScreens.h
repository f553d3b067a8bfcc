#pragma once
// Registers the in-game decision panels under the type names their layouts use.
namespace Velmor {

class DecisionScreens {
public:
    static void Register();
};

}  // namespace Velmor
