#pragma once
// Test bundle servers: a folder "<root>/Android/" with bundles built from a few named entries and
// their manifest, and a bundle manager pointed at it, driven by the fixed-step test engine.
#include "TempFolder.h"

#include "assets/BundleManager.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleCache.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace VelmorTest {

struct FixtureBundle {
    std::string name;
    std::map<std::string, std::string> entries;  // asset name -> content
    std::vector<std::string> dependencies;
};

// Writes the bundles and the manifest bundle; returns each bundle's bytes by name.
inline std::map<std::string, std::vector<std::uint8_t>> WriteBundleServer(const std::filesystem::path& root,
                                                                          const std::vector<FixtureBundle>& list) {
    std::map<std::string, std::vector<std::uint8_t>> built;
    Engine::AssetBundleManifest manifest;
    for (const auto& b : list) {
        Engine::AssetBundleBuilder builder;
        for (const auto& [asset, content] : b.entries) builder.Add(asset, std::vector<std::uint8_t>(content.begin(), content.end()));
        auto bytes = builder.Build().value();
        TempFolder::Write(root / "Android" / b.name, bytes);
        manifest.Add({b.name, Engine::Hash128::Of(bytes.data(), bytes.size()), b.dependencies});
        built[b.name] = bytes;
    }
    Engine::AssetBundleBuilder builder;
    const std::string json = manifest.ToJson();
    builder.Add(Engine::AssetBundleManifest::ASSET_NAME, std::vector<std::uint8_t>(json.begin(), json.end()));
    TempFolder::Write(root / "Android" / "Android", builder.Build().value());
    return built;
}

// Runs frames (letting download threads work) until `done` or about two seconds of wall time.
inline bool RunUntil(Engine::TestEngine& engine, const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
}

// A bundle manager on its own object, its base address set before it wakes.
inline BundleManager* MakeBundleManager(const std::string& baseUrl) {
    Engine::GameObject* object = Engine::GameObject::Create("BundleManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<BundleManager>();
    manager->pathToBundles = baseUrl;
    object->SetActive(true);
    return manager;
}

// A fresh download cache for the test's lifetime.
class ScopedCache {
public:
    ScopedCache() { Engine::BundleCache::SetFolder(m_Folder.Path()); }
    ~ScopedCache() { Engine::BundleCache::SetFolder(Engine::BundleCache::DefaultFolder()); }
    const std::filesystem::path& Path() const { return m_Folder.Path(); }

private:
    TempFolder m_Folder;
};

inline std::string FileBase(const std::filesystem::path& root) { return "file://" + root.string() + "/"; }

}  // namespace VelmorTest
