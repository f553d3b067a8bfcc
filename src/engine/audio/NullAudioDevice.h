#pragma once
// The silent device: it plays nothing but keeps time, so a voice "plays" for its clip's length
// (known from the MP3 frames) as frames advance. Used when no sound device opens, and in tests.
#include <unordered_map>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

class NullAudioDevice : public IAudioDevice {
public:
    const char* Name() const override { return "null"; }
    std::uint32_t LoadClip(const std::uint8_t* data, std::size_t size, float& seconds) override;
    void FreeClip(std::uint32_t clip) override;
    std::uint32_t Play(std::uint32_t clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override;
    bool IsPlaying(std::uint32_t voice) const override;
    void SetVoiceVolume(std::uint32_t voice, float volume) override;
    void SetMasterVolume(float volume) override { m_Master = volume; }
    void Update(float unscaledDeltaTime) override;

    float MasterVolume() const { return m_Master; }
    // Volume a voice is heard at (its own times the master); 0 for a voice that is not playing.
    float AudibleVolume(std::uint32_t voice) const;

private:
    struct Voice {
        float length = 0.0f;
        float elapsed = 0.0f;
        float volume = 1.0f;
        bool loop = false;
    };
    std::uint32_t m_NextClip = 1;
    std::uint32_t m_NextVoice = 1;
    float m_Master = 1.0f;
    std::unordered_map<std::uint32_t, float> m_Clips;   // clip → length
    std::unordered_map<std::uint32_t, Voice> m_Voices;
};

}  // namespace Engine
