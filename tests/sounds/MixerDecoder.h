// Decodes sound files the way the game does: SDL_mixer opened at 44.1 kHz, 16-bit stereo (the
// dummy driver serves when there is no sound card), each file loaded whole into one chunk.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace VelmorTest {

// Decoded audio as the mixer holds it: interleaved stereo frames scaled to [-1, 1].
struct DecodedSound {
    static constexpr int CHANNELS = 2;
    int rate = 0;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / CHANNELS; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0.0; }
    float At(std::size_t frame, int channel) const { return samples[frame * CHANNELS + static_cast<std::size_t>(channel)]; }
};

class MixerDecoder {
public:
    MixerDecoder();
    ~MixerDecoder();
    MixerDecoder(const MixerDecoder&) = delete;
    MixerDecoder& operator=(const MixerDecoder&) = delete;

    // False when the mixer did not open in the game's format; Error() says why.
    bool IsOpen() const { return m_Open; }
    const std::string& Error() const { return m_Error; }

    // Nothing when the file cannot be read or decoded.
    std::optional<DecodedSound> Decode(const std::string& path) const;

private:
    bool m_Open = false;
    std::string m_Error;
};

}  // namespace VelmorTest
