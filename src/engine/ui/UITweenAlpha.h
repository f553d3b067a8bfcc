#pragma once
// Tweens the alpha of the widget on the object (its colour's alpha) from `from` to `to`.

#include <boost/json/object.hpp>

#include "engine/ui/UITweener.h"

namespace Engine {

class UITweenAlpha : public UITweener {
public:
    float from{1.0f};
    float to{1.0f};

    // Adds (or reuses) the tween on an object and plays it from the current value to `target`.
    static UITweenAlpha* Begin(GameObject* object, float duration, float target);
    float Current() const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void OnSample(float eased) override;
};

}  // namespace Engine
