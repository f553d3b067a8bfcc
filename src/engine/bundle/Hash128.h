#pragma once
// A bundle's 128-bit content hash (XXH3-128 of the bundle file's bytes), written as 32 lower-case
// hexadecimal digits, high half first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Hash128 {
public:
    Hash128() = default;
    Hash128(std::uint64_t high, std::uint64_t low) : m_High(high), m_Low(low) {}

    static Hash128 Of(const void* data, std::size_t size);
    // Parses exactly 32 hexadecimal digits (either case); anything else is none.
    static std::optional<Hash128> Parse(std::string_view text);

    std::string ToString() const;
    bool IsValid() const { return m_High != 0 || m_Low != 0; }
    bool operator==(const Hash128&) const = default;

private:
    std::uint64_t m_High = 0;
    std::uint64_t m_Low = 0;
};

}  // namespace Engine
