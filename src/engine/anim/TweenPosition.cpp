/*
 * Supplies the position part of a tween: Begin captures the current position as the start and
 * restarts the timing in Tweener, which calls OnTween with eased factors. Unlike a TweenMove, its
 * endpoints are serialised along with the shared tween fields.
 */
#include "engine/anim/TweenPosition.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace Engine {

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 position, bool world) {
    auto* tween = Prepare<TweenPosition>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->worldSpace = world;
    tween->from = world ? object->transform()->position() : object->transform()->localPosition();
    tween->to = position;
    // Delay, ease and onFinished are not reset here, so a reused component keeps their earlier
    // values.
    tween->Restart();
    return tween;
}

void TweenPosition::OnTween(float eased, bool) {
    Vector3 v = Vector3::LerpUnclamped(from, to, eased);
    if (worldSpace)
        transform()->SetPosition(v);
    else
        transform()->SetLocalPosition(v);
}

void TweenPosition::Read(const boost::json::object& o) {
    ReadTweenFields(o);
    from = JsonFields::GetVector3(o, "from", from);
    to = JsonFields::GetVector3(o, "to", to);
    worldSpace = JsonFields::GetBool(o, "worldSpace", worldSpace);
}

void TweenPosition::Write(boost::json::object& o) const {
    WriteTweenFields(o);
    o["from"] = JsonFields::FromVector3(from);
    o["to"] = JsonFields::FromVector3(to);
    o["worldSpace"] = worldSpace;
}

}  // namespace Engine
