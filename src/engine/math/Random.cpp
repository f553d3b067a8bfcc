#include "engine/math/Random.h"

#include <random>

namespace Engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(Random::DEFAULT_SEED);
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Random::NextU64() { return Generator()(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Unbiased: reject the top partial bucket. Written out so results do not depend on the
    // standard library's distribution algorithm.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
        v = NextU64();
    } while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(v % span));
}

float Random::Value() {
    double unit = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return static_cast<float>(unit);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Engine
