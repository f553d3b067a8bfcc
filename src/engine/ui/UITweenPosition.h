#pragma once
// Tweens the object's local position from `from` to `to`.
#include <boost/json/object.hpp>

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace Engine {

class UITweenPosition : public UITweener {
public:
    Vector3 from{};
    Vector3 to{};

    // Adds (or reuses) the tween on an object and plays it from the current value to `target`.
    static UITweenPosition* Begin(GameObject* object, float duration, Vector3 target);
    Vector3 Current() const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void OnSample(float eased) override;
};

}  // namespace Engine
