#pragma once
// Tweens the object's local scale from `from` to `to`.
#include "engine/anim/Tweener.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

class TweenScale : public Tweener {
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    static TweenScale* Begin(GameObject* object, float duration, Vector3 scale);

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnTween(float eased, bool finished) override;
};

}  // namespace Engine
