#pragma once
// Base of the widget kit's tweens: while enabled it moves a factor from 0 to 1 over `duration`
// seconds (after `delay`), eased, and samples its property at the factor. Once-tweens stop at the
// end, disable themselves and call onFinished; loops restart; ping-pongs swing back and forth.
// Tweens advance in the frame's LateUpdate on game time (or real time with ignoreTimeScale).
#include <boost/json/object.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"

namespace Engine {

enum class UITweenStyle { Once, Loop, PingPong };
enum class UITweenEase { Linear, EaseIn, EaseOut, EaseInOut };

class UITweener : public Component {
public:
    UICallbackList onFinished;

    float duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds > 0.0f ? seconds : 0.0f; }
    float delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds > 0.0f ? seconds : 0.0f; }
    UITweenStyle style() const { return m_Style; }
    void SetStyle(UITweenStyle style) { m_Style = style; }
    UITweenEase ease() const { return m_Ease; }
    void SetEase(UITweenEase ease) { m_Ease = ease; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    // The raw factor (0..1) and whether it runs towards 1.
    float factor() const { return m_Factor; }
    bool forward() const { return m_Forward; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (and shown so).
    void ResetToBeginning();
    // Shows the property at a factor (eased), without running.
    void Sample(float factor);

    static float Evaluate(UITweenEase ease, float t);

    void ReadTweenFields(const boost::json::object& in);
    void WriteTweenFields(boost::json::object& out) const;

protected:
    void LateUpdate() override;
    // Sets the property at an eased factor.
    virtual void OnSample(float eased) = 0;

private:
    float m_Duration = 1.0f;
    float m_Delay = 0.0f;
    UITweenStyle m_Style = UITweenStyle::Once;
    UITweenEase m_Ease = UITweenEase::Linear;
    bool m_IgnoreTimeScale = false;
    float m_Factor = 0.0f;
    float m_DelayLeft = -1.0f;   // < 0: the delay has not started
    bool m_Forward = true;
};

}  // namespace Engine
