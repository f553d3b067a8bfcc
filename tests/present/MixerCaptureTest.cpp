// The mixer on real SDL drivers: the game's music with loud effects overlapping it, captured
// through the "disk" driver and read back sample by sample (overlaps must not saturate the mix),
// and ALSA on a machine without a sound card (one log line, nothing from alsa-lib on stderr).
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/log/Log.h"

using namespace Engine;

namespace {

// A file that cannot be opened gives an empty vector, not an error. It shows up later, as a clip
// id of 0 or as too few captured samples.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Sound(const std::string& name) {
    const char* root = std::getenv("VELMOR_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/content/resources/Sound/" + name + ".mp3";
}

// The capture as samples scaled to 16-bit full scale, whichever format the device wrote.
std::vector<double> Samples(const std::vector<std::uint8_t>& bytes, Uint16 format) {
    // Stays empty for a format other than these two, so the sample count check in the test fails
    // instead of measuring misread bytes.
    std::vector<double> out;
    if (format == AUDIO_F32SYS) {
        out.resize(bytes.size() / sizeof(float));
        for (std::size_t i = 0; i < out.size(); ++i) {
            float f = 0.0f;
            // Copied out because a byte buffer may not be read through a float pointer. The
            // division above drops a partial sample at the end.
            std::memcpy(&f, bytes.data() + i * sizeof(float), sizeof(float));
            // Puts both formats on one scale: a float of 0.5 becomes 16384, the same as the 16-bit
            // value 16384.
            out[i] = static_cast<double>(f) * 32768.0;
        }
    } else if (format == AUDIO_S16SYS) {
        out.resize(bytes.size() / sizeof(std::int16_t));
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::int16_t s = 0;
            std::memcpy(&s, bytes.data() + i * sizeof(std::int16_t), sizeof(std::int16_t));
            out[i] = s;
        }
    }
    return out;
}

// Points the next mixer at an audio driver (the disk driver writing `file`); the tests' dummy
// driver comes back after.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver, const std::string& file = "") {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied before setenv, which may invalidate the pointer getenv returned. Unset and empty
        // are both kept as "", so the destructor unsets the variable in either case.
        m_Old = old != nullptr ? old : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~ScopedAudioDriver() {
        if (m_Old.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", m_Old.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // A copy would restore the environment a second time, possibly while another driver is meant
    // to be in force.
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::string m_Old;
};

TEST(MixerCaptureTest, EffectsOverTheMusicDoNotClip) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("velmor-mix-" + std::to_string(::getpid()) + ".raw")).string();
    // Outlives the block because the capture is decoded only after the mixer has closed.
    Uint16 format = 0;
    {
        // Declared before the mixer, so it is destroyed after it: the variables hold from opening
        // to closing.
        ScopedAudioDriver driver("disk", file);
        auto mixer = SdlAudioDevice::Open();
        ASSERT_NE(mixer, nullptr) << "the disk driver always opens";
        int frequency = 0;
        int channels = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        auto load = [&](const std::string& name) {
            const std::vector<std::uint8_t> bytes = ReadFile(Sound(name));
            float seconds = 0.0f;
            const std::uint32_t clip = mixer->LoadClip(bytes.data(), bytes.size(), seconds);
            // EXPECT, not ASSERT: a fatal assertion returns without a value, which a lambda
            // returning an id does not allow.
            EXPECT_NE(clip, 0u) << name;
            return clip;
        };
        const std::uint32_t music = load("BGM_Game");
        // The loudest effects, at the sound table's volumes, started close together as a turn does.
        const std::vector<std::pair<std::uint32_t, float>> effects = {
            {load("throw_dice"), 1.0f}, {load("Salary"), 1.0f}, {load("Money_exchange"), 0.9f},
            {load("Building_Spawn"), 1.0f}, {load("Landmark"), 1.0f}, {load("Olympic"), 1.0f}};
        ASSERT_NE(mixer->Play(music, 1.0f, true), 0u);
        // The mixer fills the file while this thread sleeps. The waits add up to about 2.4 s: 300
        // ms of music alone, six starts 150 ms apart, then 1200 ms for the tails.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (const auto& [clip, volume] : effects) {
            EXPECT_NE(mixer->Play(clip, volume, false), 0u);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }   // closing the mixer closes the file

    const std::vector<double> samples = Samples(ReadFile(file), format);
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 44100u) << "at least half a second of stereo was captured";
    std::size_t clipped = 0;
    double sum = 0.0;
    double peak = 0.0;
    for (double s : samples) {
        // The 16-bit range is uneven, 32767 at the top and -32768 at the bottom, so each side has
        // its own limit. Float samples beyond full scale count too.
        if (s >= 32767.0 || s <= -32768.0) ++clipped;
        sum += s * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    std::cout << "captured " << samples.size() << " samples: " << clipped << " at full scale, peak " << peak << ", RMS " << rms << '\n';
    EXPECT_EQ(clipped, 0u);
    // Without this a silent capture would pass the clipping check. 2000 is about 6% of full scale.
    EXPECT_GT(rms, 2000.0) << "the mix is kept loud, not silenced";
}

TEST(MixerCaptureTest, NoSoundCardIsOneLogLineAndNothingFromAlsa) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
    ScopedAudioDriver driver("alsa");
    // Must exist before the mixer opens, since the line it looks for is logged during Open.
    LogCapture log;
    ::testing::internal::CaptureStderr();
    auto mixer = SdlAudioDevice::Open();
    // Ends the capture before any check or skip can leave the test, so stderr is restored on every
    // path.
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
    if (mixer != nullptr) GTEST_SKIP() << "ALSA plays here without a card (a sound server behind it)";
    const std::vector<std::string> lines = log.Lines();
    // Both phrases must be in the same line, and exactly one such line may appear.
    const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("audio: no sound device") != std::string::npos && line.find("playing silently") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
    EXPECT_NE(stderrText.find("audio: no sound device"), std::string::npos) << "the one line still reaches the console";
}

}  // namespace
