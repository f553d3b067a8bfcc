/*
 * Checks names character by character, allowing a short list of characters in bundle names and
 * forbidding a few in asset names, which are taken apart at each slash.
 */
#include "engine/bundle/BundleNames.h"

namespace Engine::BundleNames {

bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool IsValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    std::size_t start = 0;
    // The "<=" matters for a trailing slash: for "a/", start becomes 2, the size, and the empty
    // last segment is refused.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (const char c : segment) {
            // Without the cast, UTF-8 bytes could be negative and be refused as control
            // characters.
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || c == '\\' || c == ':' || u == 0x7F) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace Engine::BundleNames
