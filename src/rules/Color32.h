#pragma once
// An opaque-or-not colour of four 8-bit channels, red-green-blue-alpha.
#include <cstdint>

namespace Velmor::Common {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Velmor::Common
