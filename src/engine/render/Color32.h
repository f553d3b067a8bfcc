#pragma once
// A colour of four bytes, the form colours take in a draw list and in pictures.
#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // From channels in 0..1 (clamped), the form the scene's colours use.
    static Color32 FromFloats(float r, float g, float b, float a = 1.0f);

    friend bool operator==(const Color32&, const Color32&) = default;
};

inline Color32 Color32::FromFloats(float rf, float gf, float bf, float af) {
    auto toByte = [](float v) {
        if (!(v > 0.0f)) return std::uint8_t{0};
        if (v >= 1.0f) return std::uint8_t{255};
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    };
    return Color32{toByte(rf), toByte(gf), toByte(bf), toByte(af)};
}

}  // namespace Engine
