/*
 * Pairs each named clip with a playback state pointing into it and drives at most one pair as the
 * current one. Play rewinds a state and poses the object at once; LateUpdate then steps that
 * state, applies the pose, sends the crossed events and last reports a finished clip. The play
 * counter and the alive flag tell LateUpdate that a receiver changed the player or destroyed it.
 */
#include "engine/anim/Animation.h"

#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

namespace json = boost::json;

void Animation::AddClip(AnimationClip clipData) {
    // AnimationState::Step walks the events in list order, so they must be sorted by time; the
    // stable sort keeps events at equal times in the order given.
    std::stable_sort(clipData.events.begin(), clipData.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    std::string name = clipData.name;
    if (Entry* existing = FindEntry(name)) {
        // Replaced: a fresh clip object, so a step in progress keeps reading the old one.
        if (m_Current == existing) {
            // Replacing the current clip ends its playback, and the raised count makes a
            // LateUpdate in progress drop its remaining events.
            m_Current = nullptr;
            ++m_PlayCount;
        }
        existing->clip = std::make_unique<AnimationClip>(std::move(clipData));
        // The old state points at the clip just destroyed, so it is rebuilt in place: pointers
        // from GetState stay valid, but the speed and time set through them are reset.
        existing->state = AnimationState(existing->clip.get());
    } else {
        auto e = std::make_unique<Entry>();
        e->clip = std::make_unique<AnimationClip>(std::move(clipData));
        e->state = AnimationState(e->clip.get());
        m_Clips.push_back(std::move(e));
    }
    if (clip.empty()) clip = name;
}

Animation::Entry* Animation::FindEntry(const std::string& name) {
    for (auto& e : m_Clips)
        if (e->clip->name == name) return e.get();
    return nullptr;
}

const Animation::Entry* Animation::FindEntry(const std::string& name) const {
    for (const auto& e : m_Clips)
        if (e->clip->name == name) return e.get();
    return nullptr;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    const Entry* e = FindEntry(name);
    return e != nullptr ? e->clip.get() : nullptr;
}

AnimationState* Animation::GetState(const std::string& name) {
    Entry* e = FindEntry(name);
    return e != nullptr ? &e->state : nullptr;
}

bool Animation::Play(const std::string& name) {
    Entry* e = FindEntry(name);
    if (e == nullptr) {
        Log::Warning("Animation on \"" + this->name() + "\": no clip \"" + name + "\"");
        return false;
    }
    for (auto& other : m_Clips) other->state.SetPlaying(false);
    ++m_PlayCount;
    m_Current = e;
    e->state.Rewind();
    e->state.SetPlaying(true);
    m_Start.Mark();
    e->clip->Sample(transform(), e->state.localTime());
    return true;
}

void Animation::Stop() {
    for (auto& e : m_Clips) e->state.SetPlaying(false);
    m_Current = nullptr;
    ++m_PlayCount;
}

void Animation::Stop(const std::string& name) {
    if (Entry* e = FindEntry(name)) {
        e->state.SetPlaying(false);
        if (m_Current == e) {
            m_Current = nullptr;
            ++m_PlayCount;
        }
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    const Entry* e = FindEntry(name);
    return e != nullptr && e->state.playing();
}

bool Animation::isPlaying() const { return m_Current != nullptr && m_Current->state.playing(); }

void Animation::Sample() {
    if (m_Current != nullptr) m_Current->clip->Sample(transform(), m_Current->state.localTime());
}

void Animation::OnEnable() {
    // Enabling again does not restart a clip that is still playing.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::LateUpdate() {
    if (m_Current == nullptr || !m_Current->state.playing()) return;
    Entry* entry = m_Current;
    std::vector<AnimationEvent> crossed;
    bool finished = entry->state.Step(m_Start.Step(), crossed);
    entry->clip->Sample(transform(), entry->state.localTime());
    // Copied now, because a receiver may replace the clip before onFinished needs its name.
    std::string clipName = entry->clip->name;
    // Cleared before delivery, so receivers already see the player as stopped and a clip they
    // start is not overwritten.
    if (finished) m_Current = nullptr;
    // Receivers may play, stop, add clips or destroy this object: re-check after each.
    std::shared_ptr<bool> alive = AliveFlag();
    const int playCount = m_PlayCount;
    GameObject* target = gameObject();
    for (const auto& e : crossed) {
        target->SendMessage(e.function, e.argument);
        // The flag is tested first: once the object is destroyed, m_PlayCount may not be read.
        if (!*alive || m_PlayCount != playCount) return;
    }
    if (finished && onFinished) {
        auto callback = onFinished;  // the callback may replace onFinished while it runs
        callback(clipName);
    }
}

void Animation::Read(const json::object& o) {
    if (const json::array* clips = JsonFields::GetArray(o, "clips"))
        for (const auto& v : *clips)
            if (const json::object* c = v.if_object()) AddClip(AnimationClip::FromJson(*c));
    // Read after the clips: AddClip may have made the first one the default, and that stays unless
    // the key is present.
    clip = JsonFields::GetString(o, "clip", clip);
    playAutomatically = JsonFields::GetBool(o, "playAutomatically", playAutomatically);
}

void Animation::Write(json::object& o) const {
    o["clip"] = clip;
    o["playAutomatically"] = playAutomatically;
    json::array clips;
    for (const auto& e : m_Clips) clips.emplace_back(e->clip->ToJson());
    o["clips"] = std::move(clips);
}

}  // namespace Engine
