#pragma once
// What audio sources need of a sound device: clips made from encoded bytes, voices that play a
// clip once or looping, and one master volume. The SDL mixer implements it; NullAudioDevice
// keeps time instead of sound when no device opens (tests, servers, machines without audio).
#include <cstddef>
#include <cstdint>

namespace Engine {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual const char* Name() const = 0;
    // A clip from encoded bytes (MP3, WAV, OGG); 0 when the bytes are not sound. `seconds` gets the
    // clip's length when the device can tell (left alone otherwise).
    virtual std::uint32_t LoadClip(const std::uint8_t* data, std::size_t size, float& seconds) = 0;
    virtual void FreeClip(std::uint32_t clip) = 0;
    // Starts a clip; returns a voice (0 when it could not start).
    virtual std::uint32_t Play(std::uint32_t clip, float volume, bool loop) = 0;
    virtual void Stop(std::uint32_t voice) = 0;
    virtual bool IsPlaying(std::uint32_t voice) const = 0;
    virtual void SetVoiceVolume(std::uint32_t voice, float volume) = 0;
    // 0 silences every voice at once; voices keep playing.
    virtual void SetMasterVolume(float volume) = 0;
    // Called once a frame with the frame's real time (the null device advances its voices).
    virtual void Update(float unscaledDeltaTime) { (void)unscaledDeltaTime; }
};

}  // namespace Engine
