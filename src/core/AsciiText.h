#pragma once
// Letter-case work on ASCII text (names, keys and flags of the protocol are ASCII).
#include <string>
#include <string_view>

namespace Velmor {

class AsciiText final {
public:
    AsciiText() = delete;

    static constexpr char ToLower(char c) noexcept {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;
    static std::string ToLower(std::string_view text);
};

}  // namespace Velmor
