#pragma once
// Registers the game result panel and its rows under the type names their layouts use.
namespace Velmor {

class ResultScreens {
public:
    static void Register();
};

}  // namespace Velmor
