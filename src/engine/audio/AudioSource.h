#pragma once
// Plays a clip on the current sound device: volume, loop, a start delay, Play, Stop, isPlaying
// and the clip's length. A delayed start counts down in real time; a disabled or destroyed source
// stops its sound. In prefab documents `clip` names a clip that the clip resolver (installed by
// the resource layer) turns into one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    using ClipResolver = std::function<std::shared_ptr<AudioClip>(const std::string&)>;
    static void SetClipResolver(ClipResolver resolver);

    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    void Play();
    // Starts after `seconds` of real time.
    void PlayDelayed(float seconds);
    // The older form of a delay: in samples at 44.1 kHz.
    void Play(std::uint64_t delaySamples) { PlayDelayed(static_cast<float>(delaySamples) / 44100.0f); }
    void Stop();
    // True from Play (a pending delay included) until the clip ends or Stop.
    bool isPlaying() const;
    // Length of the clip in seconds (0 without one).
    float clipLength() const { return m_Clip != nullptr ? m_Clip->Length() : 0.0f; }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    void StartVoice();

    std::shared_ptr<AudioClip> m_Clip;
    std::string m_ClipName;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = false;
    float m_DelayLeft = -1.0f;   // >= 0 while a delayed start is pending
    std::uint32_t m_Voice = 0;
    std::uint64_t m_VoiceGeneration = 0;
};

}  // namespace Engine
