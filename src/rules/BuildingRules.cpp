/*
 * Answers questions about a building list by putting its entries through one private test, Reads,
 * under the reading the caller picks. Questions about a level go through Stands, whose bounds
 * check keeps a short or empty list from being read past its end; the count walks the list itself
 * and needs no such check.
 */
#include "rules/BuildingRules.h"

#include <cstddef>

namespace Velmor::Common {

namespace {

bool Reads(std::int32_t entry, BuildingRules::Reading reading) noexcept {
    switch (reading) {
    case BuildingRules::Reading::AtLeastOne: return entry >= 1;
    case BuildingRules::Reading::ExactlyOne: return entry == 1;
    case BuildingRules::Reading::NonZero: return entry != 0;
    }
    // Reached only by a value outside the enumeration, which then counts as not standing.
    return false;
}

}  // namespace

bool BuildingRules::Stands(Buildings buildings, std::int32_t level, Reading reading) noexcept {
    return level >= 0 && static_cast<std::size_t>(level) < buildings.size() &&
           Reads(buildings[static_cast<std::size_t>(level)], reading);
}

bool BuildingRules::IsFull(Buildings buildings, Reading reading) noexcept {
    // A list of fewer than four entries is never full, because its first absent level fails.
    for (std::int32_t level = 0; level <= LAST_BUILDING; ++level)
        if (!Stands(buildings, level, reading)) return false;
    return true;
}

bool BuildingRules::HasLandmark(Buildings buildings, Reading reading) noexcept {
    for (std::int32_t level = FIRST_LANDMARK; level <= LAST_LANDMARK; ++level)
        if (Stands(buildings, level, reading)) return true;
    return false;
}

int BuildingRules::CountStanding(Buildings buildings, Reading reading) noexcept {
    int n = 0;
    for (const std::int32_t entry : buildings) n += Reads(entry, reading) ? 1 : 0;
    return n;
}

}  // namespace Velmor::Common
