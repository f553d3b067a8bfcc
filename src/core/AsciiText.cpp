/*
 * Folds only A to Z, byte by byte through the header's constexpr ToLower, so no locale matters and
 * other bytes stay unchanged.
 */
#include "core/AsciiText.h"

namespace Velmor {

bool AsciiText::EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

std::string AsciiText::ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLower(c);
    return lower;
}

}  // namespace Velmor
