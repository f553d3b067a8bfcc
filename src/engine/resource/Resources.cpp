/*
 * Looks resources up by path by asking the sources in turn; text assets and prefabs are both built
 * on the same text lookup. Instantiating goes through the prefab cache, so a path is read and
 * parsed again only until it first succeeds. Changing the sources leaves that cache alone: a
 * prefab already loaded keeps coming back until ClearCache or a world reset.
 */
#include "engine/resource/Resources.h"

#include "engine/log/Log.h"
#include "engine/time/ResetRegistry.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

struct State {
    std::vector<std::shared_ptr<IResourceSource>> sources;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs;
};

// Allocated on first use and never deleted, so the pointer held by the reset hook stays valid; a
// reset empties the containers in place.
State& S() {
    static auto* state = [] {
        auto* s = new State();
        ResetRegistry::Add([s] {
            s->sources.clear();
            s->prefabs.clear();
        });
        return s;
    }();
    return *state;
}

}  // namespace

void Resources::AddSource(std::shared_ptr<IResourceSource> source, bool first) {
    if (!source) return;
    auto& list = S().sources;
    list.push_back(std::move(source));
    // Moves the new last entry to the front and keeps the rest in order: [A, B] plus C becomes [C,
    // A, B].
    if (first) std::rotate(list.begin(), list.end() - 1, list.end());
}

void Resources::RemoveSource(const std::shared_ptr<IResourceSource>& source) {
    auto& list = S().sources;
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

void Resources::ClearSources() { S().sources.clear(); }

std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& ext) {
    // Loops over a copy, so a source that adds or removes sources while loading cannot invalidate
    // the iteration.
    for (const auto& source : std::vector(S().sources))
        if (auto text = source->LoadText(path, ext)) return text;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path, const std::string& ext) {
    for (const auto& source : std::vector(S().sources))
        if (auto bytes = source->LoadBytes(path, ext)) return bytes;
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadTextAsset(const std::string& path, const std::string& ext) {
    auto text = LoadText(path, ext);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(path, std::move(*text));
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    auto& cache = S().prefabs;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = LoadText(path, PREFAB_EXT);
    if (!text) {
        Log::Error("Resources: prefab \"" + path + "\" not found");
        return nullptr;
    }
    std::shared_ptr<const Prefab> prefab = Prefab::Parse(*text, path);
    // A failed parse is not stored, so the next call for this path tries the sources again.
    if (prefab) cache[path] = prefab;
    return prefab;
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto prefab = LoadPrefab(path);
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

void Resources::ClearCache() { S().prefabs.clear(); }

}  // namespace Engine
