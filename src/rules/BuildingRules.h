#pragma once
// What a building list says stands on a tile: one level, the full row of land and buildings, a
// landmark. The client and the server ask these questions of the same lists, so they are answered
// here once.
//
// A list is indexed by BuildingLevel (LAND 0, BUILDING_A..C 1-3, LANDMARK_A..C 4-6); an entry the
// list does not have never stands. The server sends 0 or 1, where all readings agree; on other
// values they part, and each caller names the one it has always used (see Reading).
#include "core/BuildingLevel.h"

#include <cstdint>
#include <span>

namespace Velmor::Common {

class BuildingRules {
public:
    BuildingRules() = delete;

    using Buildings = std::span<const std::int32_t>;

    // How an entry is read as "this level stands".
    enum class Reading {
        AtLeastOne,   // 1 or more: the prices, the server's rules, the tile's landmark test
        ExactlyOne,   // exactly 1: the tile's flag and buildings, the landmark of a purchase offer
        NonZero,      // anything but 0: the land and buildings of a purchase offer
    };

    static constexpr std::int32_t LAST_BUILDING = static_cast<std::int32_t>(BuildingLevel::BUILDING_C);
    static constexpr std::int32_t FIRST_LANDMARK = static_cast<std::int32_t>(BuildingLevel::LANDMARK_A);
    static constexpr std::int32_t LAST_LANDMARK = static_cast<std::int32_t>(BuildingLevel::LANDMARK_C);

    // Whether the entry of `level` stands; a negative level or one past the list does not.
    static bool Stands(Buildings buildings, std::int32_t level, Reading reading) noexcept;
    // Land and the three buildings (levels 0 to 3) all stand: only a landmark can come next.
    static bool IsFull(Buildings buildings, Reading reading) noexcept;
    // One of the landmark levels (4 to 6) stands, whatever the levels below say.
    static bool HasLandmark(Buildings buildings, Reading reading) noexcept;
    // How many entries of the whole list stand.
    static int CountStanding(Buildings buildings, Reading reading) noexcept;
};

}  // namespace Velmor::Common
