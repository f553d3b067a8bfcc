#pragma once
// Tweens the object's position (local, or world with `worldSpace`) from `from` to `to`.
#include "engine/anim/Tweener.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

class TweenPosition : public Tweener {
public:
    Vector3 from{};
    Vector3 to{};
    bool worldSpace = false;

    // Tweens from the current position to `position` over `duration` (adding the component if
    // needed), starting now.
    static TweenPosition* Begin(GameObject* object, float duration, Vector3 position, bool worldSpace = false);

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnTween(float eased, bool finished) override;
};

}  // namespace Engine
