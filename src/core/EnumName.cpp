/*
 * Compares two texts byte by byte, folding only A to Z; other bytes must match exactly, and
 * different lengths never match.
 */
#include "core/EnumName.h"

namespace Velmor::Detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace Velmor::Detail
