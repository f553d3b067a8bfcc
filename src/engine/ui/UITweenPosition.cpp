/*
 * Moves an object by writing its local position at each sample from the base tweener.
 */
#include "engine/ui/UITweenPosition.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

UITweenPosition* UITweenPosition::Begin(GameObject* object, float duration, Vector3 target) {
    if (object == nullptr) return nullptr;
    auto* tween = object->GetComponent<UITweenPosition>();
    if (tween == nullptr) tween = object->AddComponent<UITweenPosition>();
    // Taken from the object itself, so a tween reused in mid-flight carries on from where the
    // object is now. The reset below then samples factor 0, which is this same position, so
    // nothing jumps.
    tween->from = tween->Current();
    tween->to = target;
    tween->SetDuration(duration);
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

Vector3 UITweenPosition::Current() const { return transform()->localPosition(); }

void UITweenPosition::OnSample(float eased) { transform()->SetLocalPosition(Vector3::LerpUnclamped(from, to, eased)); }

void UITweenPosition::Read(const boost::json::object& in) {
    ReadTweenFields(in);
    from = JsonFields::GetVector3(in, "from", from);
    to = JsonFields::GetVector3(in, "to", to);
}

void UITweenPosition::Write(boost::json::object& out) const {
    WriteTweenFields(out);
    out["from"] = JsonFields::FromVector3(from);
    out["to"] = JsonFields::FromVector3(to);
}

}  // namespace Engine
