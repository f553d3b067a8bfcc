#pragma once
// One animation: a length, a wrap mode, optional keyed curves of local position, scale and
// rotation (Euler degrees), and events (an operation name and an argument at a time, delivered
// with GameObject::SendMessage).
#include "engine/math/Vector3.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0.0f;
    Vector3 value{};
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string argument;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Keyframe> position;
    std::vector<Keyframe> scale;
    std::vector<Keyframe> rotation;
    std::vector<AnimationEvent> events;

    // Writes the curves' values at local time `time` into the transform.
    void Sample(Transform* target, float time) const;
    // Linear between keys, held before the first and after the last.
    static Vector3 Evaluate(const std::vector<Keyframe>& curve, float time);

    // {"name", "length", "wrap": "Once|Loop|PingPong|ClampForever",
    //  "position"/"scale"/"rotation": [[t, x, y, z], ...], "events": [{"time", "function", "argument"}]}
    static AnimationClip FromJson(const boost::json::object& o);
    boost::json::object ToJson() const;
    static WrapMode WrapFromName(std::string_view name, WrapMode fallback = WrapMode::Once);
    static const char* WrapName(WrapMode mode);
};

// Plays one clip: unwrapped time in microseconds, speed, wrapping and event crossing.
class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(const AnimationClip* clip) : wrapMode(clip->wrapMode), m_Clip(clip) {}

    const std::string& name() const;
    float length() const { return m_Clip != nullptr ? m_Clip->length : 0.0f; }
    const AnimationClip* clip() const { return m_Clip; }

    float speed = 1.0f;  // negative: the clip plays backwards, from its end
    WrapMode wrapMode = WrapMode::Once;

    float time() const;             // seconds since the start (unwrapped)
    void SetTime(float seconds);
    float normalizedTime() const;   // time / length (unwrapped)
    float localTime() const;        // time within the clip after wrapping

    bool playing() const { return m_Playing; }
    // Starts from the beginning: time 0, or the clip's end for a negative speed (the events there
    // fire on the first step).
    void Rewind();
    void SetPlaying(bool playing);

    // Advances by `dtUs` and appends the events crossed, in order, to `crossed` (copies: the
    // caller delivers them after the step, when receivers may change the player freely).
    // Returns true when a clip with wrap mode Once reached its end (its start, played backwards)
    // and stopped there.
    bool Step(std::int64_t dtUs, std::vector<AnimationEvent>& crossed);

private:
    const AnimationClip* m_Clip = nullptr;
    std::int64_t m_TimeUs = 0;
    bool m_Playing = false;
    bool m_AtStart = true;  // nothing stepped since Rewind
};

}  // namespace Engine
