/*
 * Serves the compiled-in texts as a resource source: Install registers one shared instance, and
 * LoadBytes answers from a linear search of the generated table.
 */
#include "assets/BuiltinResources.h"

#include "engine/resource/Resources.h"

#include <memory>
#include <utility>

namespace BuiltinResourcesData {
// Generated from content/builtin/ by the build.
extern const std::pair<const char*, const char*> ENTRIES[];
extern const std::size_t COUNT;
}  // namespace BuiltinResourcesData

// Removing before adding keeps a single registration however often this is called.
void BuiltinResources::Install() {
    static const auto source = std::make_shared<BuiltinResources>();
    Engine::Resources::RemoveSource(source);  // a world reset may have dropped it, or not
    Engine::Resources::AddSource(source);
}

std::string_view BuiltinResources::Find(std::string_view name) {
    for (std::size_t i = 0; i < BuiltinResourcesData::COUNT; ++i)
        if (name == BuiltinResourcesData::ENTRIES[i].first) return BuiltinResourcesData::ENTRIES[i].second;
    return {};
}

std::optional<std::vector<std::uint8_t>> BuiltinResources::LoadBytes(const std::string& path, const std::string& ext) {
    if (ext != ".json") return std::nullopt;
    const std::string_view text = Find(path);
    // Find returns an empty view for an unknown name, so an entry with empty text also counts as
    // missing.
    if (text.empty()) return std::nullopt;
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
