/*
 * Drives the tweens: LateUpdate turns frame time into a raw factor, the style decides what happens
 * at the ends, and Sample eases the factor and hands it to the subclass's OnSample. Play sets the
 * direction and enables the component but keeps the factor, so a tween can turn round midway;
 * ResetToBeginning moves it to the start.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/resource/JsonFields.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Indexed by the enum values, so both tables must keep the order of their enums.
constexpr std::array<const char*, 3> STYLES = {"Once", "Loop", "PingPong"};
constexpr std::array<const char*, 4> EASES = {"Linear", "EaseIn", "EaseOut", "EaseInOut"};
}  // namespace

// At t = 0.5 EaseIn gives about 0.29, EaseOut about 0.71 and EaseInOut 0.5. The clamp keeps the
// result within 0 to 1.
float UITweener::Evaluate(UITweenEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case UITweenEase::EaseIn: return 1.0f - std::cos(t * pi * 0.5f);
    case UITweenEase::EaseOut: return std::sin(t * pi * 0.5f);
    case UITweenEase::EaseInOut: return 0.5f - 0.5f * std::cos(t * pi);
    case UITweenEase::Linear: break;
    }
    return t;
}

void UITweener::Play(bool forward) {
    m_Forward = forward;
    m_DelayLeft = -1.0f;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    m_Factor = m_Forward ? 0.0f : 1.0f;
    m_DelayLeft = -1.0f;
    Sample(m_Factor);
}

void UITweener::Sample(float factor) { OnSample(Evaluate(m_Ease, factor)); }

void UITweener::LateUpdate() {
    float dt = m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_DelayLeft < 0.0f) m_DelayLeft = m_Delay;
    if (m_DelayLeft > 0.0f) {
        const float used = std::min(dt, m_DelayLeft);
        m_DelayLeft -= used;
        // Only the time left over moves the tween: with a delay of 0.25 and frames of 0.1, the
        // third frame uses 0.05 for the delay and advances by 0.05.
        dt -= used;
        if (m_DelayLeft > 0.0f) return;
    }
    // A zero duration covers the whole range in one update.
    const float step = m_Duration > 0.0f ? dt / m_Duration : 1.0f;
    // A hair of tolerance so a duration that is a whole number of frames ends on its last frame.
    constexpr float EPS = 1e-5f;
    m_Factor += m_Forward ? step : -step;
    bool finished = false;
    if (m_Style == UITweenStyle::Once) {
        if (m_Forward ? m_Factor >= 1.0f - EPS : m_Factor <= EPS) {
            m_Factor = m_Forward ? 1.0f : 0.0f;
            finished = true;
        }
    } else if (m_Style == UITweenStyle::Loop) {
        // Keeps the overshoot: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
        if (m_Factor > 1.0f) m_Factor -= std::floor(m_Factor);
        if (m_Factor < 0.0f) m_Factor += std::ceil(-m_Factor);
    } else {
        if (m_Factor > 1.0f) {
            // Reflects the overshoot: 1.2 becomes 0.8, now running backwards.
            m_Factor = 2.0f - m_Factor;
            m_Forward = false;
        } else if (m_Factor < 0.0f) {
            m_Factor = -m_Factor;
            m_Forward = true;
        }
    }
    Sample(m_Factor);
    if (finished) {
        // Disabled before the callback, so a handler that calls Play leaves the tween enabled.
        SetEnabled(false);
        m_DelayLeft = -1.0f;
        onFinished.Invoke();
    }
}

void UITweener::ReadTweenFields(const boost::json::object& in) {
    SetDuration(JsonFields::GetFloat(in, "duration", m_Duration));
    SetDelay(JsonFields::GetFloat(in, "delay", m_Delay));
    // An unknown name matches no entry and leaves the style as it was; the same goes for the ease.
    const std::string style = JsonFields::GetString(in, "style", STYLES[static_cast<std::size_t>(m_Style)]);
    for (std::size_t i = 0; i < STYLES.size(); ++i)
        if (style == STYLES[i]) m_Style = static_cast<UITweenStyle>(i);
    const std::string ease = JsonFields::GetString(in, "ease", EASES[static_cast<std::size_t>(m_Ease)]);
    for (std::size_t i = 0; i < EASES.size(); ++i)
        if (ease == EASES[i]) m_Ease = static_cast<UITweenEase>(i);
    m_IgnoreTimeScale = JsonFields::GetBool(in, "ignoreTimeScale", m_IgnoreTimeScale);
}

void UITweener::WriteTweenFields(boost::json::object& out) const {
    out["duration"] = m_Duration;
    out["delay"] = m_Delay;
    out["style"] = STYLES[static_cast<std::size_t>(m_Style)];
    out["ease"] = EASES[static_cast<std::size_t>(m_Ease)];
    out["ignoreTimeScale"] = m_IgnoreTimeScale;
}

}  // namespace Engine
