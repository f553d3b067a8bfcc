// Clip lengths from MP3 bytes, audio sources on the null device (and on SDL's dummy driver), the
// listener's mute, the mix's peak limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "PresentFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mp3Info.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

using namespace Engine;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioTest : public PresentFixture {
protected:
    void SetUp() override {
        PresentFixture::SetUp();
        tone = ReadFile(SourcePath("tests/present/data/tone.mp3"));   // sox: 0.5 s of 440 Hz, 22050 Hz mono
        ASSERT_GT(tone.size(), 1000u);
        Audio::SetDevice(&device);
        AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        Audio::SetDevice(nullptr);
        PresentFixture::TearDown();
    }
    NullAudioDevice device;
    std::vector<std::uint8_t> tone;
};

TEST_F(AudioTest, Mp3LengthIsKnownWithoutDecoding) {
    const Mp3Info info = Mp3Info::Scan(tone.data(), tone.size());
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_NEAR(info.seconds, 0.5, 0.04);
    auto clip = AudioClip::FromBytes(tone, "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.04f);

    // Damaged input: not a sound, or cut short, never a crash.
    EXPECT_FALSE(Mp3Info::Scan(nullptr, 0).valid);
    const std::vector<std::uint8_t> junk(500, 0xFF);
    EXPECT_FALSE(Mp3Info::Scan(junk.data(), junk.size()).valid);
    EXPECT_EQ(AudioClip::FromBytes({1, 2, 3}, "junk"), nullptr);
    const std::vector<std::uint8_t> half(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(tone.size() / 2));
    const Mp3Info cut = Mp3Info::Scan(half.data(), half.size());
    EXPECT_TRUE(cut.valid);
    EXPECT_LT(cut.seconds, info.seconds);
    // An ID3 tag in front is skipped.
    std::vector<std::uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    tagged.resize(30, 0);
    tagged.insert(tagged.end(), tone.begin(), tone.end());
    EXPECT_NEAR(Mp3Info::Scan(tagged.data(), tagged.size()).seconds, info.seconds, 1e-9);
}

TEST_F(AudioTest, SourcePlaysForTheClipsLengthOnTheNullDevice) {
    auto clip = AudioClip::FromBytes(tone, "tone");
    ASSERT_NE(clip, nullptr);
    auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
    EXPECT_NEAR(source->clipLength(), clip->Length(), 1e-6f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    m_Engine->Advance(clip->Length() - 0.05);
    EXPECT_TRUE(source->isPlaying());
    m_Engine->Advance(0.1);
    EXPECT_FALSE(source->isPlaying());

    // A delayed start counts as playing from the call; the sound ends one length after the delay.
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());
    m_Engine->Advance(0.3 + clip->Length() - 0.05);
    EXPECT_TRUE(source->isPlaying());
    m_Engine->Advance(0.1);
    EXPECT_FALSE(source->isPlaying());

    // Looping plays on; Stop and disabling stop it.
    source->SetLoop(true);
    source->Play();
    m_Engine->Advance(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeZeroMutesAtOnce) {
    auto clip = AudioClip::FromBytes(tone, "tone");
    auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    m_Engine->Frame();
    ASSERT_EQ(device.Name(), std::string("null"));
    // The device is asked for the voice directly: the null device keeps voices by number from 1.
    EXPECT_NEAR(device.AudibleVolume(1), 0.8f, 1e-6f);
    AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(device.AudibleVolume(1), 0.0f);
    EXPECT_TRUE(source->isPlaying());   // still playing, silently
    AudioListener::SetVolume(1.0f);
    EXPECT_NEAR(device.AudibleVolume(1), 0.8f, 1e-6f);
}

TEST_F(AudioTest, ClipsFollowADeviceChange) {
    auto clip = AudioClip::FromBytes(tone, "tone");
    NullAudioDevice other;
    Audio::SetDevice(&other);
    auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(other.IsPlaying(1));
    EXPECT_TRUE(source->isPlaying());
    Audio::SetDevice(&device);   // the voice on the old device no longer counts
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SdlMixerAgreesOnTheLength) {
    // With SDL_AUDIODRIVER=dummy the mixer opens without a sound card.
    auto mixer = SdlAudioDevice::Open();
    if (mixer == nullptr) GTEST_SKIP() << "no audio device opens here";
    float seconds = -1.0f;
    const std::uint32_t id = mixer->LoadClip(tone.data(), tone.size(), seconds);
    ASSERT_NE(id, 0u);
    EXPECT_NEAR(seconds, 0.5f, 0.1f);   // decoded length: whole frames, delay included
    const std::uint32_t voice = mixer->Play(id, 0.5f, false);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    std::vector<std::uint8_t> junk(100, 7);
    EXPECT_EQ(mixer->LoadClip(junk.data(), junk.size(), seconds), 0u);
}

TEST(PeakLimiterTest, HoldsOverlapsUnderFullScaleAndLeavesTheRestAlone) {
    constexpr int RATE = 44100;
    PeakLimiter limiter(RATE, 0.1f);
    // Stereo: a quiet stretch, a loud overlap summing to 1.8 on the left, quiet again for a second.
    auto wave = [](std::size_t frame, float amplitude) {
        return amplitude * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(frame) / RATE));
    };
    std::vector<float> in;
    const std::size_t quiet = RATE / 10, loud = RATE / 5, after = RATE;
    for (std::size_t f = 0; f < quiet + loud + after; ++f) {
        const float amplitude = f >= quiet && f < quiet + loud ? 1.8f : 0.6f;
        in.push_back(wave(f, amplitude));
        in.push_back(-0.5f * wave(f, amplitude));
    }
    std::vector<float> out = in;
    // In odd-sized pieces, as the mixer's buffers come: the gain carries over from one to the next.
    for (std::size_t f = 0; f < out.size() / 2; f += 1021)
        limiter.Process(out.data() + 2 * f, std::min<std::size_t>(1021, out.size() / 2 - f), 2);

    for (std::size_t i = 0; i < 2 * quiet; ++i) ASSERT_EQ(out[i], in[i]) << "under the ceiling nothing changes";
    float loudest = 0.0f;
    for (std::size_t f = quiet; f < quiet + loud; ++f) {
        loudest = std::max(loudest, std::fabs(out[2 * f]));
        ASSERT_LE(std::fabs(out[2 * f]), PeakLimiter::CEILING);
        if (in[2 * f] != 0.0f) {
            EXPECT_EQ(std::signbit(out[2 * f]), std::signbit(in[2 * f]));
            // Both channels of a frame get the same gain: the stereo picture stays.
            EXPECT_NEAR(out[2 * f + 1] / out[2 * f], in[2 * f + 1] / in[2 * f], 1e-4f);
        }
    }
    EXPECT_GT(loudest, 0.95f * PeakLimiter::CEILING) << "the overlap is lowered to the ceiling, not further";
    // Just after the overlap the gain is still recovering; by the end it is back to 1.
    float recovering = 0.0f;
    for (std::size_t f = quiet + loud; f < quiet + loud + RATE / 100; ++f) recovering = std::max(recovering, std::fabs(out[2 * f]));
    EXPECT_LT(recovering, 0.9f * 0.6f);
    for (std::size_t i = out.size() - 2 * RATE / 10; i < out.size(); ++i) ASSERT_EQ(out[i], in[i]);
}

}  // namespace
