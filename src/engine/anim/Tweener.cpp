/*
 * Advances a tween's position in microseconds, turns it into a factor and passes the eased value
 * to OnTween. Each LateUpdate uses up the delay first, then moves by the signed step and applies
 * the style at the ends. Sample is the common route to OnTween, and Finish ends a Once tween.
 */
#include "engine/anim/Tweener.h"

#include "engine/resource/JsonFields.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Engine {

namespace json = boost::json;

namespace {

constexpr std::pair<TweenStyle, const char*> STYLE_NAMES[] = {
    {TweenStyle::Once, "Once"}, {TweenStyle::Loop, "Loop"}, {TweenStyle::PingPong, "PingPong"}};

}  // namespace

void Tweener::Play(bool forwardDirection) {
    m_Direction = forwardDirection ? 1 : -1;
    // A tween already running just turns round at its current position.
    if (!enabled()) SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    const std::int64_t durUs = Time::SecondsToUs(duration);
    m_PositionUs = m_Direction > 0 ? 0 : durUs;
    m_DelayLeftUs = -1;
    Sample(m_Direction > 0 ? 0.0f : 1.0f, false);
}

void Tweener::Sample(float value, bool finished) {
    m_Factor = value;
    OnTween(EaseEvaluate(ease, value), finished);
}

void Tweener::OnEnable() { m_Start.Mark(); }

void Tweener::LateUpdate() {
    std::int64_t step = m_Start.Step(ignoreTimeScale);
    // A negative value means the delay has not been loaded yet; zero means it has elapsed.
    if (m_DelayLeftUs < 0) m_DelayLeftUs = Time::SecondsToUs(delay);
    if (m_DelayLeftUs > 0) {
        if (step <= m_DelayLeftUs) {
            m_DelayLeftUs -= step;
            return;
        }
        // Time beyond the delay counts: a 100 ms step with 30 ms left moves the tween by 70 ms.
        step -= m_DelayLeftUs;
        m_DelayLeftUs = 0;
    }
    const std::int64_t durUs = Time::SecondsToUs(duration);
    // A zero duration would divide by zero below, so a Once tween jumps straight to its end.
    if (durUs <= 0) {
        if (style == TweenStyle::Once) {
            Sample(m_Direction > 0 ? 1.0f : 0.0f, true);
            Finish();
        }
        return;
    }
    // Keep the position in step with the factor if the duration was changed meanwhile.
    std::int64_t fromFactor = std::llround(static_cast<double>(m_Factor) * static_cast<double>(durUs));
    // The tolerance of one microsecond absorbs float rounding. Changing duration from 1 s to 2 s
    // at factor 0.5 moves the position from 500000 to 1000000.
    if (std::llabs(fromFactor - m_PositionUs) > 1) m_PositionUs = fromFactor;
    m_PositionUs += step * m_Direction;

    bool finished = false;
    switch (style) {
        case TweenStyle::Once:
            if (m_PositionUs >= durUs || m_PositionUs <= 0) {
                m_PositionUs = m_PositionUs >= durUs ? durUs : 0;
                // Only the end being headed for finishes the tween; a forward one still at 0 after
                // a zero step carries on.
                finished = (m_Direction > 0) == (m_PositionUs == durUs);
            }
            break;
        case TweenStyle::Loop:
            // The second modulo handles reverse play: with durUs 100, -30 becomes 70.
            m_PositionUs = ((m_PositionUs % durUs) + durUs) % durUs;
            break;
        case TweenStyle::PingPong:
            for (int guard = 0; guard < 64 && (m_PositionUs > durUs || m_PositionUs < 0); ++guard) {
                if (m_PositionUs > durUs) {
                    // Reflects the overshoot: with durUs 100, 130 becomes 70 and the direction
                    // reverses. The guard bounds the reflections in one step.
                    m_PositionUs = 2 * durUs - m_PositionUs;
                    m_Direction = -1;
                } else {
                    m_PositionUs = -m_PositionUs;
                    m_Direction = 1;
                }
            }
            break;
    }
    Sample(static_cast<float>(static_cast<double>(m_PositionUs) / static_cast<double>(durUs)), finished);
    if (finished) Finish();
}

void Tweener::Finish() {
    // Disabling comes first, so a tween restarted by the callback stays enabled.
    SetEnabled(false);
    // A copy: the callback often starts the next move on this very tween, replacing onFinished.
    if (auto callback = onFinished) callback();
}

void Tweener::ReadTweenFields(const json::object& o) {
    duration = JsonFields::GetFloat(o, "duration", duration);
    delay = JsonFields::GetFloat(o, "delay", delay);
    // An unknown ease name leaves the current curve, and an unknown style below likewise changes
    // nothing.
    if (auto e = EaseFromName(JsonFields::GetString(o, "ease"))) ease = *e;
    std::string s = JsonFields::GetString(o, "style");
    for (const auto& [st, n] : STYLE_NAMES)
        if (s == n) style = st;
    ignoreTimeScale = JsonFields::GetBool(o, "ignoreTimeScale", ignoreTimeScale);
}

void Tweener::WriteTweenFields(json::object& o) const {
    o["duration"] = duration;
    o["delay"] = delay;
    o["ease"] = EaseName(ease);
    for (const auto& [st, n] : STYLE_NAMES)
        if (st == style) o["style"] = n;
    o["ignoreTimeScale"] = ignoreTimeScale;
}

}  // namespace Engine
