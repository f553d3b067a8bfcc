#pragma once
// An RGBA colour with float channels in 0..1.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); empty for anything else.
    static std::optional<Color> ParseHex(std::string_view text);
    // As ParseHex, but yields `fallback` for text that is not a colour.
    static Color FromHex(std::string_view text, Color fallback = white());
    static Color FromBytes(int r, int g, int b, int a = 255);
    std::string ToHex(bool withAlpha = false) const;  // "#RRGGBB" or "#RRGGBBAA"
    static Color Lerp(Color x, Color y, float t);

    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
