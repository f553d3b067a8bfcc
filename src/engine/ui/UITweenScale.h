#pragma once
// Tweens the object's local scale from `from` to `to`.
#include <boost/json/object.hpp>

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace Engine {

class UITweenScale : public UITweener {
public:
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.0f, 1.0f, 1.0f};

    // Adds (or reuses) the tween on an object and plays it from the current value to `target`.
    static UITweenScale* Begin(GameObject* object, float duration, Vector3 target);
    Vector3 Current() const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void OnSample(float eased) override;
};

}  // namespace Engine
