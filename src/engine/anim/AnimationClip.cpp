/*
 * Holds the clip data with its JSON form, and the stepping of one clip through time. A state
 * counts unwrapped microseconds, so repeated cycles add up without float drift; wrapping is
 * applied when the local time is asked for or when events are matched. Step moves the time and
 * collects the crossed events, and the caller then samples the curves at localTime. Both curves
 * and events must be in time order, which FromJson ensures by sorting.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace json = boost::json;

namespace {

constexpr std::int64_t MAX_CYCLES_PER_STEP = 64;

// Rounds towards minus infinity (clip time runs below 0 when played backwards).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Division truncates towards zero, so a negative remainder needs one less: -1 / 1000 gives 0
    // and becomes -1. The divisor must be positive.
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// The clip time at unwrapped time `t` of cycle `k`; a ping-pong runs its odd cycles backwards.
std::int64_t LocalInCycle(std::int64_t t, std::int64_t k, std::int64_t len, bool pingPong) {
    // With a length of 1000, time 1300 in cycle 1 gives 300, or 700 for a ping-pong. The test
    // against 0 also catches negative odd cycles, whose remainder is -1.
    const std::int64_t in = t - k * len;
    return pingPong && k % 2 != 0 ? len - in : in;
}

std::vector<Keyframe> ReadCurve(const json::object& o, std::string_view key) {
    std::vector<Keyframe> curve;
    const json::array* a = JsonFields::GetArray(o, key);
    if (a == nullptr) return curve;
    for (const auto& v : *a) {
        const json::array* k = v.if_array();
        // A key needs four numbers, time then x, y, z; a shorter or non-numeric one is skipped and
        // the rest of the curve is kept.
        if (k == nullptr || k->size() < 4) continue;
        bool ok[4];
        double d[4];
        for (size_t i = 0; i < 4; ++i) d[i] = JsonFields::ToDouble((*k)[i], &ok[i]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3]) continue;
        curve.push_back({static_cast<float>(d[0]), {static_cast<float>(d[1]), static_cast<float>(d[2]), static_cast<float>(d[3])}});
    }
    // Evaluate takes the first key at or after the time, which works only on a sorted curve.
    std::stable_sort(curve.begin(), curve.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    return curve;
}

json::array WriteCurve(const std::vector<Keyframe>& curve) {
    json::array a;
    for (const auto& k : curve) a.emplace_back(json::array{k.time, k.value.x, k.value.y, k.value.z});
    return a;
}

// Used for both reading and writing, so a written name reads back as the same mode.
constexpr std::pair<WrapMode, const char*> WRAP_NAMES[] = {
    {WrapMode::Once, "Once"}, {WrapMode::Loop, "Loop"}, {WrapMode::PingPong, "PingPong"}, {WrapMode::ClampForever, "ClampForever"}};

}  // namespace

Vector3 AnimationClip::Evaluate(const std::vector<Keyframe>& curve, float time) {
    if (curve.empty()) return {};
    if (time <= curve.front().time) return curve.front().value;
    if (time >= curve.back().time) return curve.back().value;
    for (size_t i = 1; i < curve.size(); ++i) {
        if (time <= curve[i].time) {
            const Keyframe& a = curve[i - 1];
            const Keyframe& b = curve[i];
            float span = b.time - a.time;
            // With keys at 1 and 3, time 1.5 gives 0.25. Two inner keys at the same time make a
            // jump: that exact time takes the first key's value, and any later time blends from
            // the second.
            float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return Vector3::LerpUnclamped(a.value, b.value, t);
        }
    }
    // Reached for a NaN time, which fails each comparison above.
    return curve.back().value;
}

void AnimationClip::Sample(Transform* target, float time) const {
    if (target == nullptr) return;
    // A channel without keys is left alone, so the transform keeps whatever value it had there.
    if (!position.empty()) target->SetLocalPosition(Evaluate(position, time));
    if (!scale.empty()) target->SetLocalScale(Evaluate(scale, time));
    if (!rotation.empty()) target->SetLocalEulerAngles(Evaluate(rotation, time));
}

WrapMode AnimationClip::WrapFromName(std::string_view name, WrapMode fallback) {
    for (const auto& [mode, n] : WRAP_NAMES)
        if (name == n) return mode;
    return fallback;
}

const char* AnimationClip::WrapName(WrapMode mode) {
    for (const auto& [m, n] : WRAP_NAMES)
        if (m == mode) return n;
    return "Once";
}

AnimationClip AnimationClip::FromJson(const json::object& o) {
    AnimationClip clip;
    clip.name = JsonFields::GetString(o, "name");
    // A negative length becomes 0, which Step handles as a clip that is over at once.
    clip.length = std::max(0.0f, JsonFields::GetFloat(o, "length", 1.0f));
    clip.wrapMode = WrapFromName(JsonFields::GetString(o, "wrap", "Once"));
    clip.position = ReadCurve(o, "position");
    clip.scale = ReadCurve(o, "scale");
    clip.rotation = ReadCurve(o, "rotation");
    if (const json::array* events = JsonFields::GetArray(o, "events")) {
        for (const auto& v : *events) {
            const json::object* e = v.if_object();
            if (e == nullptr) continue;
            clip.events.push_back({JsonFields::GetFloat(*e, "time"), JsonFields::GetString(*e, "function"),
                                   JsonFields::GetString(*e, "argument")});
        }
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

json::object AnimationClip::ToJson() const {
    json::object o;
    o["name"] = name;
    o["length"] = length;
    o["wrap"] = WrapName(wrapMode);
    // Empty curves are left out; ReadCurve turns a missing key back into an empty curve.
    if (!position.empty()) o["position"] = WriteCurve(position);
    if (!scale.empty()) o["scale"] = WriteCurve(scale);
    if (!rotation.empty()) o["rotation"] = WriteCurve(rotation);
    if (!events.empty()) {
        json::array a;
        for (const auto& e : events) a.emplace_back(json::object{{"time", e.time}, {"function", e.function}, {"argument", e.argument}});
        o["events"] = std::move(a);
    }
    return o;
}

// ---- AnimationState --------------------------------------------------------------------------

const std::string& AnimationState::name() const {
    static const std::string none;
    return m_Clip != nullptr ? m_Clip->name : none;
}

float AnimationState::time() const { return static_cast<float>(static_cast<double>(m_TimeUs) / Time::MICROS_PER_SECOND); }

void AnimationState::SetTime(float seconds) {
    m_TimeUs = Time::SecondsToUs(seconds);
    // Only a jump to 0 counts as a fresh start, whose events fire on the next step. After a jump
    // elsewhere, an event exactly at the landing point is not fired.
    m_AtStart = m_TimeUs == 0;
}

float AnimationState::normalizedTime() const {
    float len = length();
    // A clip without length counts as fully played, so an exit time of up to 1 is met immediately.
    return len > 0.0f ? time() / len : 1.0f;
}

float AnimationState::localTime() const {
    const std::int64_t len = Time::SecondsToUs(length());
    if (len <= 0) return 0.0f;
    std::int64_t t = m_TimeUs;
    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: t = std::clamp<std::int64_t>(t, 0, len); break;
        // With a length of 1 s, 2.3 s becomes 0.3 s and -0.2 s becomes 0.8 s; exactly 1 s is
        // already the start of the next cycle.
        case WrapMode::Loop: t -= FloorDiv(t, len) * len; break;
        case WrapMode::PingPong: t = LocalInCycle(t, FloorDiv(t, len), len, true); break;
    }
    return static_cast<float>(static_cast<double>(t) / Time::MICROS_PER_SECOND);
}

void AnimationState::Rewind() {
    // Reads the speed, so the speed must be set before rewinding.
    m_TimeUs = speed < 0.0f ? Time::SecondsToUs(length()) : 0;
    m_AtStart = true;
}

void AnimationState::SetPlaying(bool playing) { m_Playing = playing; }

bool AnimationState::Step(std::int64_t dtUs, std::vector<AnimationEvent>& crossed) {
    if (m_Clip == nullptr || !m_Playing) return false;
    const std::int64_t len = Time::SecondsToUs(m_Clip->length);
    // An infinite or NaN speed has no meaningful rounded result, so the time stands still.
    const std::int64_t advance = std::isfinite(speed) ? std::llround(static_cast<double>(dtUs) * speed) : 0;
    const std::int64_t t0 = m_TimeUs;
    const std::int64_t t1 = t0 + advance;
    // The starting point is included only on the first step. Later steps leave it out because the
    // step before already fired it as its end point.
    const bool inclusive = m_AtStart;
    m_AtStart = false;

    // Events the clip time passes going from local time `from` to `to` (either way), in the order
    // it passes them: `to` included, `from` only when `includeFrom`.
    auto fire = [&](std::int64_t from, std::int64_t to, bool includeFrom) {
        auto hit = [&](const AnimationEvent& e) {
            const std::int64_t t = Time::SecondsToUs(e.time);
            if (t == from) return includeFrom;
            return from < to ? (t > from && t <= to) : (t < from && t >= to);
        };
        const auto& events = m_Clip->events;
        if (from <= to) {
            for (const auto& e : events)
                if (hit(e)) crossed.push_back(e);
        } else {
            // Played backwards, later events are passed first, so the sorted list is walked from
            // its end.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (hit(*it)) crossed.push_back(*it);
        }
    };

    if (len <= 0) {
        // All time collapses to 0 here: events at 0 fire on the first step only, and the modes
        // other than Once go on playing without firing again.
        if (inclusive) fire(0, 0, true);
        if (wrapMode == WrapMode::Once) {
            m_Playing = false;
            return true;
        }
        return false;
    }

    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: {
            const std::int64_t a = std::clamp<std::int64_t>(t0, 0, len);
            const std::int64_t b = std::clamp<std::int64_t>(t1, 0, len);
            // Once the time is past the end, both values clamp to the same point and nothing fires
            // again.
            if (a != b || inclusive) fire(a, b, inclusive);
            // ClampForever keeps the unclamped time, so normalizedTime goes on growing past 1
            // while the pose holds; Once is put back on the boundary below.
            m_TimeUs = t1;
            const bool atEnd = advance < 0 ? t1 <= 0 : t1 >= len;
            if (wrapMode == WrapMode::Once && atEnd) {
                m_TimeUs = b;
                m_Playing = false;
                return true;
            }
            return false;
        }
        case WrapMode::Loop:
        case WrapMode::PingPong: {
            // The step's stretch of unwrapped time, cut at the cycle boundaries. A loop entering a
            // new cycle passes its start again (its end, going backwards), so those events fire
            // once per cycle; a ping-pong turns on a point it has already passed.
            const bool pingPong = wrapMode == WrapMode::PingPong;
            const std::int64_t dir = t1 >= t0 ? 1 : -1;
            // Going backwards, a cycle boundary belongs to the cycle below it (reached at its end).
            auto cycleOf = [&](std::int64_t t) { return dir > 0 ? FloorDiv(t, len) : -FloorDiv(-t, len) - 1; };
            // With a length of 1000, time 1000 is in cycle 1 going forwards but in cycle 0 going
            // backwards; 1300 is in cycle 1 either way.
            const std::int64_t c0 = cycleOf(t0);
            const std::int64_t c1 = cycleOf(t1);
            // Bounds the work after a huge step by skipping the oldest cycles: going from cycle 0
            // to 100 starts at 36. The final time is still exact.
            std::int64_t k = (c1 - c0) * dir > MAX_CYCLES_PER_STEP ? c1 - dir * MAX_CYCLES_PER_STEP : c0;
            for (;; k += dir) {
                // A loop of length 1000 stepping from 900 to 2100 fires 900 to 1000, then 0 to
                // 1000, then 0 to 100, the last two with their start included.
                const std::int64_t s = k == c0 ? t0 : (dir > 0 ? k * len : (k + 1) * len);
                const std::int64_t e = k == c1 ? t1 : (dir > 0 ? (k + 1) * len : k * len);
                const bool incl = k == c0 ? inclusive : !pingPong;
                const std::int64_t from = LocalInCycle(s, k, len, pingPong);
                const std::int64_t to = LocalInCycle(e, k, len, pingPong);
                // A step without movement fires nothing unless its start is still due.
                if (from != to || incl) fire(from, to, incl);
                if (k == c1) break;
            }
            // Left unwrapped, so normalizedTime also counts completed cycles.
            m_TimeUs = t1;
            return false;
        }
    }
    return false;
}

}  // namespace Engine
