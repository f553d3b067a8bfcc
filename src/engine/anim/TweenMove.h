#pragma once
// "Move an object to a position over a duration with an ease curve and a completion callback":
//   TweenMove::MoveTo(piece, tilePos, 0.3f, Ease::EaseOutQuad, [] { ... });
// A new MoveTo on the same object replaces the running one (whose callback is not called).
#include "engine/anim/Tweener.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace Engine {

class GameObject;

class TweenMove : public Tweener {
public:
    Vector3 from{};
    Vector3 to{};
    bool local = false;

    static TweenMove* MoveTo(GameObject* object, Vector3 target, float duration, Ease ease = Ease::Linear,
                             std::function<void()> onComplete = {}, bool local = false);
    // Stops a move without calling its callback.
    static void Stop(GameObject* object);
    static bool IsMoving(const GameObject* object);

    // Runtime only: a copy of the object does not move.
    void Write(boost::json::object& o) const { o["enabled"] = false; }
    void Read(const boost::json::object&) {}

protected:
    void OnTween(float eased, bool finished) override;
};

}  // namespace Engine
