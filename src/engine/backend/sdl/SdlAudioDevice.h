#pragma once
// The sound device through SDL2_mixer: one mixer channel per voice, mixed in floating point and
// kept under full scale by a peak limiter. Open() fails (one line logged) when no audio device
// opens; the program then keeps the null device and plays silently.
#include <memory>
#include <unordered_map>

#include "engine/audio/IAudioDevice.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioDevice : public IAudioDevice {
public:
    static constexpr int CHANNELS = 32;

    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* Name() const override { return "sdl_mixer"; }
    std::uint32_t LoadClip(const std::uint8_t* data, std::size_t size, float& seconds) override;
    void FreeClip(std::uint32_t clip) override;
    std::uint32_t Play(std::uint32_t clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override;
    bool IsPlaying(std::uint32_t voice) const override;
    void SetVoiceVolume(std::uint32_t voice, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    SdlAudioDevice() = default;
    // SDL_mixer's post-mix hook: runs on the audio thread over every mixed buffer.
    static void LimitMix(void* self, std::uint8_t* stream, int bytes);

    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BytesPerSample = 2;
    PeakLimiter m_Limiter;
    // Counting starts at 1 because LoadClip and Play return 0 for failure.
    std::uint32_t m_NextClip = 1;
    std::uint32_t m_NextVoice = 1;
    std::unordered_map<std::uint32_t, Mix_Chunk*> m_Clips;
    std::unordered_map<std::uint32_t, Voice> m_Voices;
    // Channel to its latest voice, the reverse of m_Voices.
    std::unordered_map<int, std::uint32_t> m_ChannelVoice;
};

}  // namespace Engine
