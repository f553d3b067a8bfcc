#include "engine/anim/Animation.h"

#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

namespace json = boost::json;

void Animation::AddClip(AnimationClip clipData) {
    std::stable_sort(clipData.events.begin(), clipData.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    std::string name = clipData.name;
    std::string current = m_Current != nullptr ? m_Current->clip->name : std::string();
    bool wasPlaying = m_Current != nullptr && m_Current->state.playing();
    if (Entry* existing = FindEntry(name)) {
        *existing->clip = std::move(clipData);
        existing->state = AnimationState(existing->clip.get());
    } else {
        Entry e;
        e.clip = std::make_unique<AnimationClip>(std::move(clipData));
        e.state = AnimationState(e.clip.get());
        m_Clips.push_back(std::move(e));
    }
    // Entries may have moved: find the current one again.
    m_Current = current.empty() ? nullptr : FindEntry(current);
    if (m_Current != nullptr && name == current && wasPlaying) m_Current = nullptr;
    if (clip.empty()) clip = name;
}

Animation::Entry* Animation::FindEntry(const std::string& name) {
    for (auto& e : m_Clips)
        if (e.clip->name == name) return &e;
    return nullptr;
}

const Animation::Entry* Animation::FindEntry(const std::string& name) const {
    for (const auto& e : m_Clips)
        if (e.clip->name == name) return &e;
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
    for (auto& other : m_Clips) other.state.SetPlaying(false);
    m_Current = e;
    e->state.Rewind();
    e->state.SetPlaying(true);
    m_Start.Mark();
    e->clip->Sample(transform(), 0.0f);
    return true;
}

void Animation::Stop() {
    for (auto& e : m_Clips) e.state.SetPlaying(false);
    m_Current = nullptr;
}

void Animation::Stop(const std::string& name) {
    if (Entry* e = FindEntry(name)) {
        e->state.SetPlaying(false);
        if (m_Current == e) m_Current = nullptr;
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
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::LateUpdate() {
    if (m_Current == nullptr || !m_Current->state.playing()) return;
    Entry* entry = m_Current;
    std::shared_ptr<bool> alive = AliveFlag();
    GameObject* target = gameObject();
    bool finished = entry->state.Step(m_Start.Step(), [&](const AnimationEvent& e) {
        target->SendMessage(e.function, e.argument);
        return *alive && m_Current == entry;  // a receiver may stop, replay or destroy us
    });
    if (!*alive || m_Current != entry) return;
    entry->clip->Sample(transform(), entry->state.localTime());
    if (finished) {
        m_Current = nullptr;
        if (onFinished) onFinished(entry->clip->name);
    }
}

void Animation::Read(const json::object& o) {
    if (const json::array* clips = JsonFields::GetArray(o, "clips"))
        for (const auto& v : *clips)
            if (const json::object* c = v.if_object()) AddClip(AnimationClip::FromJson(*c));
    clip = JsonFields::GetString(o, "clip", clip);
    playAutomatically = JsonFields::GetBool(o, "playAutomatically", playAutomatically);
}

void Animation::Write(json::object& o) const {
    o["clip"] = clip;
    o["playAutomatically"] = playAutomatically;
    json::array clips;
    for (const auto& e : m_Clips) clips.emplace_back(e.clip->ToJson());
    o["clips"] = std::move(clips);
}

}  // namespace Engine
