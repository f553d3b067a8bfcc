/*
 * Simulates playback with two tables: clips map to their length, voices to the time they have run.
 * Play copies the length into a new voice, and Update ages the voices and removes the finished
 * ones, so being in the table is what playing means.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/Mp3Info.h"

namespace Engine {

std::uint32_t NullAudioDevice::LoadClip(const std::uint8_t* data, std::size_t size, float& seconds) {
    const Mp3Info info = Mp3Info::Scan(data, size);
    if (!info.valid) return 0;
    seconds = static_cast<float>(info.seconds);
    // Ids count up from 1, which leaves 0 to mean failure.
    const std::uint32_t id = m_NextClip++;
    m_Clips[id] = seconds;
    return id;
}

void NullAudioDevice::FreeClip(std::uint32_t clip) { m_Clips.erase(clip); }

std::uint32_t NullAudioDevice::Play(std::uint32_t clip, float volume, bool loop) {
    auto it = m_Clips.find(clip);
    if (it == m_Clips.end()) return 0;
    const std::uint32_t id = m_NextVoice++;
    // Because the length is copied, a voice runs on even if its clip is freed meanwhile.
    m_Voices[id] = Voice{it->second, 0.0f, volume, loop};
    return id;
}

void NullAudioDevice::Stop(std::uint32_t voice) { m_Voices.erase(voice); }

bool NullAudioDevice::IsPlaying(std::uint32_t voice) const { return m_Voices.count(voice) != 0; }

void NullAudioDevice::SetVoiceVolume(std::uint32_t voice, float volume) {
    if (auto it = m_Voices.find(voice); it != m_Voices.end()) it->second.volume = volume;
}

float NullAudioDevice::AudibleVolume(std::uint32_t voice) const {
    auto it = m_Voices.find(voice);
    return it == m_Voices.end() ? 0.0f : it->second.volume * m_Master;
}

void NullAudioDevice::Update(float unscaledDeltaTime) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        Voice& v = it->second;
        v.elapsed += unscaledDeltaTime;
        // A looping voice is not removed here; it runs until Stop.
        if (!v.loop && v.elapsed >= v.length) {
            it = m_Voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
