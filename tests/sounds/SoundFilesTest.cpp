// The shipped sounds themselves: every identifier of the sound table has a file that the game's
// mixer decodes, of a sensible length, trimmed, not silent, at one loudness per kind, and the two
// music tracks cycle without a jump where the end meets the beginning.
#include "LoudnessMeter.h"
#include "MixerDecoder.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>

using VelmorTest::DecodedSound;
using VelmorTest::LoudnessMeter;
using VelmorTest::MixerDecoder;

namespace {

constexpr double MUSIC_LUFS = -16.0;
constexpr double EFFECT_LUFS = -12.0;
constexpr double LOUDNESS_TOLERANCE = 1.0;

struct TableSound {
    std::string id;
    std::string path;
    int type = 0;
};

std::filesystem::path ResourcesDir() {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content" / "resources";
}

std::vector<TableSound> ReadSoundTable() {
    std::ifstream in(ResourcesDir() / "Table" / "SoundInfo.json");
    std::stringstream text;
    text << in.rdbuf();
    const boost::json::value table = boost::json::parse(text.str());
    std::vector<TableSound> out;
    for (const auto& item : table.as_array()) {
        const auto& o = item.as_object();
        out.push_back({std::string(o.at("ID").as_string()), std::string(o.at("Path").as_string()),
                       static_cast<int>(o.at("Type").to_number<double>())});
    }
    return out;
}

// How long each sound may be, in seconds: the music loops as long as a menu visit or a stretch of
// a game; the click and the countdown tick repeat quickly, so they must be short.
std::pair<double, double> LengthRange(const std::string& id) {
    static const std::map<std::string, std::pair<double, double>> ranges = {
        {"BGM_UI", {60.0, 90.0}}, {"BGM_Game", {90.0, 120.0}}, {"Button", {0.05, 0.4}},
        {"AuctionCount", {0.05, 0.5}}, {"Run", {0.1, 0.6}}};
    if (auto it = ranges.find(id); it != ranges.end()) return it->second;
    if (id.rfind("Voice_", 0) == 0) return {0.4, 1.6};
    return {0.3, 3.0};
}

float Peak(const DecodedSound& s) {
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::abs(v));
    return peak;
}

float FrameLevel(const DecodedSound& s, std::size_t frame) { return std::max(std::abs(s.At(frame, 0)), std::abs(s.At(frame, 1))); }

double RmsDb(const DecodedSound& s, std::size_t from, std::size_t frames) {
    double sum = 0;
    for (std::size_t i = from; i < from + frames; ++i)
        for (int ch = 0; ch < DecodedSound::CHANNELS; ++ch) sum += static_cast<double>(s.At(i, ch)) * s.At(i, ch);
    return 10 * std::log10(sum / static_cast<double>(frames * DecodedSound::CHANNELS) + 1e-20);
}

// The largest sample-to-sample step on either channel between two frames.
float Step(const DecodedSound& s, std::size_t a, std::size_t b) {
    return std::max(std::abs(s.At(a, 0) - s.At(b, 0)), std::abs(s.At(a, 1) - s.At(b, 1)));
}

class SoundFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Decoder = new MixerDecoder(); }
    static void TearDownTestSuite() {
        delete s_Decoder;
        s_Decoder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Decoder->IsOpen()) << s_Decoder->Error(); }

    static DecodedSound Decode(const TableSound& sound) {
        const auto path = ResourcesDir() / (sound.path + ".mp3");
        auto decoded = s_Decoder->Decode(path.string());
        return decoded ? *decoded : DecodedSound{};
    }

    static MixerDecoder* s_Decoder;
};

MixerDecoder* SoundFilesTest::s_Decoder = nullptr;

TEST(LoudnessMeterTest, MeasuresTheReferenceTone) {
    // A 1 kHz sine at -20 dBFS on one channel of two measures -23 LUFS; on both, 3 dB more.
    constexpr int rate = 44100;
    std::vector<float> one(2 * rate * 3), both(2 * rate * 3);
    for (int i = 0; i < rate * 3; ++i) {
        const float v = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * i / rate));
        one[2 * static_cast<std::size_t>(i)] = v;
        both[2 * static_cast<std::size_t>(i)] = both[2 * static_cast<std::size_t>(i) + 1] = v;
    }
    EXPECT_NEAR(LoudnessMeter::Integrated(one, 2, rate), -23.0, 0.1);
    EXPECT_NEAR(LoudnessMeter::Integrated(both, 2, rate), -20.0, 0.1);
    // Silence is gated away entirely, so a silent stretch does not drag the measure down by the
    // 3 dB an ungated mean would lose; only the blocks that straddle the edge count a little.
    EXPECT_EQ(LoudnessMeter::Integrated(std::vector<float>(2 * rate, 0.0f), 2, rate),
              -std::numeric_limits<double>::infinity());
    std::vector<float> padded = both;
    padded.resize(both.size() * 2, 0.0f);
    EXPECT_NEAR(LoudnessMeter::Integrated(padded, 2, rate), -20.0, 0.5);
}

TEST_F(SoundFilesTest, EverySoundOfTheTableDecodesTrimmedAndAtOneLoudness) {
    const auto table = ReadSoundTable();
    ASSERT_GE(table.size(), 26u);
    for (const auto& sound : table) {
        SCOPED_TRACE(sound.id);
        EXPECT_EQ(sound.path, "Sound/" + sound.id);
        const DecodedSound decoded = Decode(sound);
        ASSERT_GT(decoded.Frames(), 0u) << "does not decode";

        const auto [shortest, longest] = LengthRange(sound.id);
        EXPECT_GE(decoded.Seconds(), shortest);
        EXPECT_LE(decoded.Seconds(), longest);

        const float peak = Peak(decoded);
        EXPECT_GT(peak, 0.25f) << "nearly silent";
        EXPECT_LT(peak, 0.98f) << "clips";
        const double loudness = LoudnessMeter::Integrated(decoded.samples, DecodedSound::CHANNELS, decoded.rate);
        EXPECT_NEAR(loudness, sound.type == 1 ? MUSIC_LUFS : EFFECT_LUFS, LOUDNESS_TOLERANCE);

        if (sound.type == 0) {
            // Trimmed: the sound starts at once and does not trail a long silence.
            const float audible = peak * std::pow(10.0f, -40.0f / 20.0f);
            const float silent = peak * std::pow(10.0f, -60.0f / 20.0f);
            std::size_t first = 0;
            while (first < decoded.Frames() && FrameLevel(decoded, first) < audible) ++first;
            std::size_t last = decoded.Frames();
            while (last > 0 && FrameLevel(decoded, last - 1) < silent) --last;
            EXPECT_LT(static_cast<double>(first) / decoded.rate, 0.02) << "starts late";
            EXPECT_LT(static_cast<double>(decoded.Frames() - last) / decoded.rate, 0.15) << "trails silence";
        }
    }
}

TEST_F(SoundFilesTest, MusicLoopsWithoutAJumpAtTheSeam) {
    int loops = 0;
    for (const auto& sound : ReadSoundTable()) {
        if (sound.type != 1) continue;
        SCOPED_TRACE(sound.id);
        ++loops;
        const DecodedSound s = Decode(sound);
        ASSERT_GT(s.Frames(), static_cast<std::size_t>(s.rate)) << "does not decode";
        const std::size_t n = s.Frames();

        // No gap: the start does not open with the encoder's silence, and the sound on either side
        // of the seam is as full as the music around it.
        float opening = 0;
        for (std::size_t i = 0; i < 44; ++i) opening = std::max(opening, FrameLevel(s, i));
        EXPECT_GT(opening, 1e-3f) << "the loop opens with silence";
        const std::size_t window = static_cast<std::size_t>(s.rate / 20);
        const double before = RmsDb(s, n - window, window), after = RmsDb(s, 0, window);
        EXPECT_GT(before, -45.0);
        EXPECT_GT(after, -45.0);
        // The level changes across the seam no more than it does from one 50 ms to the next
        // anywhere in the music (its 99th percentile): the join sounds like any other moment.
        std::vector<double> changes;
        for (std::size_t at = window; at + window <= n; at += window)
            changes.push_back(std::abs(RmsDb(s, at, window) - RmsDb(s, at - window, window)));
        const auto usual = changes.begin() + static_cast<std::ptrdiff_t>(changes.size() * 99 / 100);
        std::nth_element(changes.begin(), usual, changes.end());
        EXPECT_LE(std::abs(before - after), *usual) << "the level jumps at the seam";

        // No click: stepping from the last frame to the first is no bigger than the steps the
        // music takes anyway (its 99.9th percentile).
        std::vector<float> steps(n - 1);
        for (std::size_t i = 1; i < n; ++i) steps[i - 1] = Step(s, i, i - 1);
        const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), at, steps.end());
        EXPECT_LE(Step(s, n - 1, 0), *at) << "a click at the seam";
        // Nor bigger than any step of the waveform within 5 ms either side: a note or a reverb
        // tail cut off at the end shows as one step that stands out from its neighbours.
        const std::size_t near = static_cast<std::size_t>(s.rate / 200);
        float neighbours = 0;
        for (std::size_t i = 1; i < near; ++i)
            neighbours = std::max({neighbours, Step(s, i, i - 1), Step(s, n - i, n - i - 1)});
        EXPECT_LE(Step(s, n - 1, 0), neighbours) << "the waveform breaks at the seam";
    }
    EXPECT_EQ(loops, 2);
}

}  // namespace
