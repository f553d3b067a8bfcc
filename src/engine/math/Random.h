#pragma once
// The one seeded random generator of the program. Everything random (dice faces of the offline
// bot, particles, shuffles) draws from it, so a test fixes the outcome with Seed().
#include <cstdint>

namespace Engine {

class Random {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 5489u;

    static void Seed(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
    static std::uint64_t NextU64();
};

}  // namespace Engine
