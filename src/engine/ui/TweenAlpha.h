#pragma once
// Tweens the alpha of the widget on its object (its colour's alpha) from `from` to `to`; with the
// engine's TweenPosition and TweenScale it makes the widget kit's three tweens.
#include "engine/anim/Tweener.h"

namespace Engine {

class GameObject;

class TweenAlpha : public Tweener {
public:
    float from = 1.0f;
    float to = 1.0f;

    // Tweens from the widget's current alpha to `alpha` over `duration` (adding the component if
    // needed), starting now.
    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnTween(float eased, bool finished) override;
};

}  // namespace Engine
