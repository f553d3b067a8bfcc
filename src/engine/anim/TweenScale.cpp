/*
 * Drives local scale from Tweener's eased factor, with Begin for starting from code and Read and
 * Write for saved settings.
 */
#include "engine/anim/TweenScale.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace Engine {

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 scale) {
    auto* tween = Prepare<TweenScale>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->from = object->transform()->localScale();
    tween->to = scale;
    // Must come after from is set, because Restart samples factor 0 at once and applies from as
    // the scale.
    tween->Restart();
    return tween;
}

void TweenScale::OnTween(float eased, bool) { transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, eased)); }

void TweenScale::Read(const boost::json::object& o) {
    ReadTweenFields(o);
    from = JsonFields::GetVector3(o, "from", from);
    to = JsonFields::GetVector3(o, "to", to);
}

// Playback progress is not stored, only the configuration.
void TweenScale::Write(boost::json::object& o) const {
    WriteTweenFields(o);
    o["from"] = JsonFields::FromVector3(from);
    o["to"] = JsonFields::FromVector3(to);
}

}  // namespace Engine
