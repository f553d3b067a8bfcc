#pragma once
// What an MP3 stream says of itself: sample rate, channels and length, read by walking its frame
// headers (and the Xing/Info and LAME tags when present) without decoding. The null audio device
// uses it so clip lengths are known with no sound card; bad bytes give an invalid result.
#include <cstddef>
#include <cstdint>

namespace Engine {

struct Mp3Info {
    bool valid = false;
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    std::int64_t samples = 0;   // per channel, after the encoder's delay and padding
    double seconds = 0.0;

    static Mp3Info Scan(const std::uint8_t* data, std::size_t size);
};

}  // namespace Engine
