/*
 * Converts colours between hex text, 0..255 bytes and float channels, and blends them. Parsing
 * goes through FromBytes, which divides by 255, and ToHex reverses that with clamping and
 * rounding.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to the nearest byte, so 0.5 gives 127.5 and then 128 (hex 80); channels outside 0..1 are
// clamped first.
int ToByte(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes bytes 255, 128,
    // 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[i * 2]);
        int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromHex(std::string_view text, Color fallback) { return ParseHex(text).value_or(fallback); }

// Does not clamp: a value outside 0..255 gives a channel outside 0..1.
Color Color::FromBytes(int red, int green, int blue, int alpha) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
            static_cast<float>(alpha) / 255.0f};
}

std::string Color::ToHex(bool withAlpha) const {
    if (withAlpha) return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

Color Color::Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace Engine
