#pragma once
// One player's piece: its scene object, the animation player of its child "Character" and the
// trail effect while it walks.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace Engine {
class Animation;
class Component;
class GameObject;
}  // namespace Engine

namespace Velmor {

class Character {
public:
    explicit Character(Engine::GameObject* object);

    Engine::GameObject* Object() const { return mObject.Get(); }
    Engine::Animation* AnimControl() const { return mAnim.Get(); }
    Engine::Ref<Engine::GameObject> MoveEffect;

    // Plays `clip` once, then, after its length, runs the callback and plays `after`. The delayed
    // part runs as a routine of `owner` (it stops with it).
    void PlayAnimation(const std::string& clip, float delay, const std::string& after, std::function<void()> callback,
                       Engine::Component& owner);
    // Plays a clip now (looping clips loop); false when the piece cannot.
    bool Play(const std::string& clip);

private:
    Engine::Ref<Engine::GameObject> mObject;
    Engine::Ref<Engine::Animation> mAnim;
};

}  // namespace Velmor
