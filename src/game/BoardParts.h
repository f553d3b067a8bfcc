#pragma once
// How the game manager gets its board, pieces and dice: factories installed at start-up by the
// layer that builds them (board/), so that the game flow does not include it. Each factory adds
// the part to the given scene object (the dice factory finds an existing one first) and returns
// its interface, or null when it cannot; the map and the pieces are handed the game's context
// (game/BoardContext.h) as they are made. `onAnimationEnd` hands a callback to the animation-end
// relay found among an effect's objects (the money effect reports through it); false when the
// effect has none.
#include <functional>
#include <memory>

namespace Engine {
class GameObject;
}

namespace Velmor {

class IMap;
class IAvatar;
class IDice;
struct BoardContext;

struct BoardParts {
    std::function<IMap*(Engine::GameObject& host, std::shared_ptr<const BoardContext> context)> addMap;
    std::function<IAvatar*(Engine::GameObject& host, std::shared_ptr<const BoardContext> context)> addAvatar;
    std::function<IDice*(Engine::GameObject& host)> findOrAddDice;
    std::function<bool(Engine::GameObject& effect, std::function<void()> onEnd)> onAnimationEnd;
};

}  // namespace Velmor
