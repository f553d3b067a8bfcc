/*
 * Fades the object's widget by writing its alpha at each sample the base tweener delivers.
 */
#include "engine/ui/UITweenAlpha.h"

#include "engine/resource/JsonFields.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

UITweenAlpha* UITweenAlpha::Begin(GameObject* object, float duration, float target) {
    if (object == nullptr) return nullptr;
    auto* tween = object->GetComponent<UITweenAlpha>();
    if (tween == nullptr) tween = object->AddComponent<UITweenAlpha>();
    tween->from = tween->Current();
    tween->to = target;
    tween->SetDuration(duration);
    // The direction must be set before the reset: a reused tween last played in reverse would
    // otherwise restart at factor 1 and jump to `to`.
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

float UITweenAlpha::Current() const {
    const UIWidget* w = GetComponent<UIWidget>();
    // Without a widget the start value is 1, and OnSample does nothing.
    return w != nullptr ? w->alpha() : 1.0f;
}

void UITweenAlpha::OnSample(float eased) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->SetAlpha(from + (to - from) * eased);
}

void UITweenAlpha::Read(const boost::json::object& in) {
    ReadTweenFields(in);
    from = JsonFields::GetFloat(in, "from", from);
    to = JsonFields::GetFloat(in, "to", to);
}

void UITweenAlpha::Write(boost::json::object& out) const {
    WriteTweenFields(out);
    out["from"] = from;
    out["to"] = to;
}

}  // namespace Engine
