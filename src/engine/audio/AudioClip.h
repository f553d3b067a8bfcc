#pragma once
// A sound loaded from encoded bytes (MP3 from the bundles). Its length is known from the bytes
// alone, whatever device plays it; the bytes stay with the clip so it can be handed to a device
// installed later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // nullptr (logged) when the bytes are no sound the device or the MP3 reader understands.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name = {});

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_Name; }
    // Length in seconds.
    float Length() const { return m_Length; }
    // The clip on the current device, uploaded on first use; 0 when the device refuses it.
    std::uint32_t DeviceClip();

private:
    AudioClip() = default;

    std::string m_Name;
    std::vector<std::uint8_t> m_Bytes;
    float m_Length = 0.0f;
    std::uint32_t m_DeviceClip = 0;
    std::uint64_t m_Generation = 0;
};

}  // namespace Engine
