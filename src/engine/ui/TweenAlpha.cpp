/*
 * Fades a widget by writing an interpolated alpha at each tween step; Begin sets both ends and
 * restarts the tween.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/resource/JsonFields.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
    auto* tween = Prepare<TweenAlpha>(object, duration);
    if (tween == nullptr) return nullptr;
    const UIWidget* widget = object->GetComponent<UIWidget>();
    // Starting at the current alpha lets a new fade take over from an unfinished one without a
    // jump.
    tween->from = widget != nullptr ? widget->alpha() : 1.0f;
    tween->to = alpha;
    tween->Restart();
    return tween;
}

void TweenAlpha::OnTween(float eased, bool) {
    // From 1 to 0.2, an eased value of 0.5 gives alpha 0.6.
    if (UIWidget* widget = GetComponent<UIWidget>()) widget->SetAlpha(from + (to - from) * eased);
}

void TweenAlpha::Read(const boost::json::object& o) {
    ReadTweenFields(o);
    from = JsonFields::GetFloat(o, "from", from);
    to = JsonFields::GetFloat(o, "to", to);
}

void TweenAlpha::Write(boost::json::object& o) const {
    WriteTweenFields(o);
    o["from"] = from;
    o["to"] = to;
}

}  // namespace Engine
