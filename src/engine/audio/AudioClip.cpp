/*
 * Builds clips from encoded bytes and keeps their device handle in step with the current device.
 * The handle counts only while the stored generation equals Audio's; after a change, DeviceClip
 * loads the kept bytes again.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mp3Info.h"
#include "engine/log/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Name = std::move(name);
    clip->m_Bytes = std::move(bytes);
    const Mp3Info info = Mp3Info::Scan(clip->m_Bytes.data(), clip->m_Bytes.size());
    if (info.valid) clip->m_Length = static_cast<float>(info.seconds);
    // Not an MP3 (or to learn a better length): ask the device.
    float deviceLength = -1.0f;
    clip->m_DeviceClip = Audio::Device().LoadClip(clip->m_Bytes.data(), clip->m_Bytes.size(), deviceLength);
    clip->m_Generation = Audio::Generation();
    if (!info.valid) {
        if (clip->m_DeviceClip == 0 || deviceLength < 0.0f) {
            Log::Warning("AudioClip: not a sound: " + clip->m_Name);
            return nullptr;
        }
        clip->m_Length = deviceLength;
    }
    return clip;
}

AudioClip::~AudioClip() {
    // A handle from an earlier generation may mean another clip on the current device, so only a
    // matching one is freed.
    if (m_DeviceClip != 0 && m_Generation == Audio::Generation()) Audio::Device().FreeClip(m_DeviceClip);
}

std::uint32_t AudioClip::DeviceClip() {
    if (m_Generation != Audio::Generation()) {
        float ignored = 0.0f;
        m_DeviceClip = Audio::Device().LoadClip(m_Bytes.data(), m_Bytes.size(), ignored);
        // Stored even when the load gave 0, so a refused clip is not tried again until the device
        // changes.
        m_Generation = Audio::Generation();
    }
    return m_DeviceClip;
}

}  // namespace Engine
