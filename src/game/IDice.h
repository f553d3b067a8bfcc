#pragma once
// What the game flow asks of the dice (board/ implements it on its dice component).
#include <array>
#include <cstdint>
#include <functional>

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Velmor {

class IDice {
public:
    virtual ~IDice() = default;

    virtual Engine::Component* Component() = 0;

    // Throws the dice showing `values` in one of the throw areas under `parent`; onShown runs when
    // the throw and its total have played.
    virtual void CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, bool otherUser,
                               std::function<void()> onShown) = 0;
};

}  // namespace Velmor
