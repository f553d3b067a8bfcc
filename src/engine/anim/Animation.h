#pragma once
// Plays animation clips by name on its object (the legacy-style player): one clip at a time,
// with per-clip state (speed, time, length, wrap mode). Events go to the object's components
// through SendMessage. Advances in LateUpdate.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/FrameStart.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Animation : public Component {
public:
    std::string clip;                 // the default clip
    bool playAutomatically = true;    // play the default clip when enabled
    std::function<void(const std::string&)> onFinished;  // a Once clip reached its end

    // Adds (or replaces by name) a clip. The first added becomes the default when none is set.
    void AddClip(AnimationClip clipData);
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_Clips.size()); }
    AnimationState* GetState(const std::string& name);

    // Plays the clip from its start, stopping any other. False (logged) for an unknown name.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Applies the playing clip's pose now.
    void Sample();
    // Events of a step are delivered after the pose is applied. If a receiver plays or stops a
    // clip, the step's remaining events and its onFinished are skipped.

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Entry {
        std::unique_ptr<AnimationClip> clip;
        AnimationState state;
    };
    Entry* FindEntry(const std::string& name);
    const Entry* FindEntry(const std::string& name) const;

    std::vector<std::unique_ptr<Entry>> m_Clips;  // entries never move: states stay put
    Entry* m_Current = nullptr;
    int m_PlayCount = 0;  // bumped by Play/Stop, so a step sees a receiver's change
    FrameStart m_Start;
};

}  // namespace Engine
