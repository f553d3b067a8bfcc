/*
 * Moves an object in world or local space using Tweener's timing. MoveTo configures the component
 * obtained from Prepare and calls Restart; Tweener then passes each eased factor to OnTween, which
 * writes the position.
 */
#include "engine/anim/TweenMove.h"

#include "engine/scene/GameObject.h"

namespace Engine {

TweenMove* TweenMove::MoveTo(GameObject* object, Vector3 target, float duration, Ease easeCurve,
                             std::function<void()> onComplete, bool localSpace) {
    auto* tween = Prepare<TweenMove>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->local = localSpace;
    // The start must be read in the space OnTween writes, or the object would jump on the first
    // sample.
    tween->from = localSpace ? object->transform()->localPosition() : object->transform()->position();
    tween->to = target;
    tween->delay = 0.0f;
    tween->ease = easeCurve;
    tween->onFinished = std::move(onComplete);
    tween->Restart();
    return tween;
}

void TweenMove::Stop(GameObject* object) {
    if (object == nullptr) return;
    if (auto* tween = object->GetComponent<TweenMove>()) tween->SetEnabled(false);
}

bool TweenMove::IsMoving(const GameObject* object) {
    if (object == nullptr) return false;
    auto* tween = object->GetComponent<TweenMove>();
    return tween != nullptr && tween->isPlaying();
}

void TweenMove::OnTween(float eased, bool) {
    // Unclamped, so that Back and Spring curves can carry the object past the target.
    Vector3 v = Vector3::LerpUnclamped(from, to, eased);
    if (local)
        transform()->SetLocalPosition(v);
    else
        transform()->SetPosition(v);
}

}  // namespace Engine
