/*
 * Scales an object by writing its local scale at each sample from the base tweener.
 */
#include "engine/ui/UITweenScale.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

UITweenScale* UITweenScale::Begin(GameObject* object, float duration, Vector3 target) {
    if (object == nullptr) return nullptr;
    auto* tween = object->GetComponent<UITweenScale>();
    if (tween == nullptr) tween = object->AddComponent<UITweenScale>();
    tween->from = tween->Current();
    tween->to = target;
    tween->SetDuration(duration);
    // PlayForward enables the tween and picks the direction; ResetToBeginning reads that direction
    // to choose factor 0, so swapping the two could start a reused tween at its end. Duration and
    // both ends are set beforehand.
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

Vector3 UITweenScale::Current() const { return transform()->localScale(); }

void UITweenScale::OnSample(float eased) { transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, eased)); }

void UITweenScale::Read(const boost::json::object& in) {
    ReadTweenFields(in);
    from = JsonFields::GetVector3(in, "from", from);
    to = JsonFields::GetVector3(in, "to", to);
}

void UITweenScale::Write(boost::json::object& out) const {
    WriteTweenFields(out);
    out["from"] = JsonFields::FromVector3(from);
    out["to"] = JsonFields::FromVector3(to);
}

}  // namespace Engine
