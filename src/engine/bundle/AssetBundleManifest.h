#pragma once
// The bundle manifest: every bundle's name, its content hash and the bundles it depends on (all
// of them, dependencies first, in load order). Names with a "." carry a variant suffix
// ("resources.hd"). Stored as JSON in the asset "AssetBundleManifest" of the manifest bundle:
//   {"bundles":[{"name":"resources","hash":"<32 hex>","dependencies":[]}, ...]}
#include "engine/bundle/Hash128.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundleManifest {
public:
    static constexpr const char* ASSET_NAME = "AssetBundleManifest";

    struct Entry {
        std::string name;
        Hash128 hash;
        std::vector<std::string> dependencies;
    };

    // Reads the JSON form. Entries with unsafe names or bad hashes are logged and dropped, as are
    // dependencies on unsafe names and on the bundle itself. None when the text is not a manifest.
    static std::optional<AssetBundleManifest> Parse(std::string_view json, std::string* error = nullptr);
    std::string ToJson() const;

    void Add(Entry entry);
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // Every bundle `name` depends on, in the manifest's order; empty for an unknown name.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    // The content hash; an invalid (zero) hash for an unknown name.
    Hash128 GetAssetBundleHash(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    const Entry* Find(std::string_view name) const;
    std::vector<Entry> m_Entries;
};

}  // namespace Engine
