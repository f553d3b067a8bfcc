#include "engine/anim/TweenScale.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace Engine {

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 scale) {
    if (object == nullptr) return nullptr;
    auto* tween = object->GetComponent<TweenScale>();
    if (tween == nullptr) tween = object->AddComponent<TweenScale>();
    tween->from = object->transform()->localScale();
    tween->to = scale;
    tween->duration = duration;
    tween->style = TweenStyle::Once;
    tween->SetEnabled(false);
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

void TweenScale::OnTween(float eased, bool) { transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, eased)); }

void TweenScale::Read(const boost::json::object& o) {
    ReadTweenFields(o);
    from = JsonFields::GetVector3(o, "from", from);
    to = JsonFields::GetVector3(o, "to", to);
}

void TweenScale::Write(boost::json::object& o) const {
    WriteTweenFields(o);
    o["from"] = JsonFields::FromVector3(from);
    o["to"] = JsonFields::FromVector3(to);
}

}  // namespace Engine
