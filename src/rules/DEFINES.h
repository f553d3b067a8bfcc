#pragma once
// Fixed tables of the game: the colours of the eight tile groups and the letter of each seat
// colour (the pieces pick their movement effect by it).
#include "core/PlayerColor.h"
#include "rules/Color32.h"

#include <array>
#include <string_view>

namespace Velmor::Common {

class DEFINES {
public:
    DEFINES() = delete;

    // Group 1 is the first entry.
    static constexpr std::array<Color32, 8> TileGroupColor{{
        {243, 207, 34, 255},
        {242, 120, 0, 255},
        {44, 131, 201, 255},
        {74, 202, 176, 255},
        {223, 93, 152, 255},
        {110, 62, 212, 255},
        {66, 163, 61, 255},
        {133, 190, 38, 255},
    }};

    // "P", "B", "G", "Y", "PT", "BT", "Gr"; the empty text for any other value.
    static std::string_view ColorToString(PlayerColor color) noexcept;
};

}  // namespace Velmor::Common
