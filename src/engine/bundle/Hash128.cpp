/*
 * Computes 128-bit hashes with XXH3 and converts them to and from text. ToString writes what Parse
 * reads, so a valid hash survives the round trip, while upper-case input comes back in lower case.
 */
#include "engine/bundle/Hash128.h"

#include <xxhash.h>

namespace Engine {

Hash128 Hash128::Of(const void* data, std::size_t size) {
    const XXH128_hash_t h = XXH3_128bits(data, size);
    return Hash128(h.high64, h.low64);
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::uint64_t halves[2] = {0, 0};
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = text[i];
        std::uint64_t digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint64_t>(c - 'A' + 10);
        else return std::nullopt;
        // Sixteen digits go to each half, the first at i / 16 = 0 and the rest at 1, so sixteen
        // 4-bit shifts fill 64 bits without losing any.
        halves[i / 16] = (halves[i / 16] << 4) | digit;
    }
    return Hash128(halves[0], halves[1]);
}

std::string Hash128::ToString() const {
    static const char* DIGITS = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // Nibble i counts from the low end, so i = 0 fills positions 15 and 31, and i = 15 fills 0
        // and 16.
        out[static_cast<std::size_t>(15 - i)] = DIGITS[(m_High >> (4 * i)) & 0xF];
        out[static_cast<std::size_t>(31 - i)] = DIGITS[(m_Low >> (4 * i)) & 0xF];
    }
    return out;
}

}  // namespace Engine
