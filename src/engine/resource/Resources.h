#pragma once
// Resources by path from a list of sources, searched in order (the first that has it wins).
// Prefabs are parsed once and cached. The list and the cache are cleared by a world reset.
#include "engine/resource/IResourceSource.h"
#include "engine/resource/Prefab.h"
#include "engine/resource/TextAsset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Resources {
public:
    static constexpr const char* PREFAB_EXT = ".prefab";

    static void AddSource(std::shared_ptr<IResourceSource> source, bool first = false);
    static void RemoveSource(const std::shared_ptr<IResourceSource>& source);
    static void ClearSources();

    static std::optional<std::string> LoadText(const std::string& path, const std::string& ext = ".json");
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext);
    static std::shared_ptr<TextAsset> LoadTextAsset(const std::string& path, const std::string& ext = ".json");
    // "{path}.prefab" parsed (cached); null and logged when missing or broken.
    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    // LoadPrefab then Prefab::Instantiate; null when the prefab cannot be loaded.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static void ClearCache();
};

}  // namespace Engine
