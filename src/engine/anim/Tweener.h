#pragma once
// Base of the tweens (position, scale, and the UI's alpha): a component that, while enabled,
// moves its factor from 0 to 1 over `duration` seconds after `delay`, eases it and hands it to
// OnTween. A Once tween disables itself at the end and then calls onFinished. Play direction
// continues from the current factor, so ResetToBeginning() then PlayForward() replays it.
// Advances in LateUpdate (the frame's tween step).
#include "engine/anim/Ease.h"
#include "engine/anim/FrameStart.h"
#include "engine/scene/GameObject.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>

namespace Engine {

enum class TweenStyle { Once, Loop, PingPong };

class Tweener : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = false;
    std::function<void()> onFinished;

    float factor() const { return m_Factor; }
    bool isPlaying() const { return enabled() && isActiveAndEnabled(); }
    bool forward() const { return m_Direction > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (factor 0 forward, 1 reverse), delay again,
    // pose applied at once. Does not start or stop playing.
    void ResetToBeginning();
    // Applies a factor now (0..1, eased here).
    void Sample(float factor, bool finished);

    // The shared fields: duration, delay, ease (by name), style, ignoreTimeScale.
    void ReadTweenFields(const boost::json::object& o);
    void WriteTweenFields(boost::json::object& o) const;

protected:
    // For the Begin/MoveTo helpers: the object's tween of type T (added if missing), stopped,
    // set to play once over `duration`. Configure it, then call Restart().
    template <typename T>
    static T* Prepare(GameObject* object, float duration) {
        if (object == nullptr) return nullptr;
        T* tween = object->GetComponent<T>();
        if (tween == nullptr) tween = object->AddComponent<T>();
        tween->SetEnabled(false);
        tween->duration = duration;
        tween->style = TweenStyle::Once;
        return tween;
    }
    // Plays forward from the beginning.
    void Restart() {
        PlayForward();
        ResetToBeginning();
    }

    // The eased value (may overshoot 0..1 with Back/Spring curves).
    virtual void OnTween(float eased, bool finished) = 0;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Finish();  // a Once tween's end: disabled, then onFinished

    float m_Factor = 0.0f;
    int m_Direction = 1;
    std::int64_t m_PositionUs = 0;   // progress along the duration
    std::int64_t m_DelayLeftUs = -1; // -1: delay not yet begun
    FrameStart m_Start;
};

}  // namespace Engine
