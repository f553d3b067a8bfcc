/*
 * Turns short resource names into full asset paths and fetches them from the resources bundle
 * through BundleManager. The typed loaders share Load and its cache, while the engine's own
 * requests come in through a resource source that reads raw bytes and bypasses that cache.
 * Creating the singleton connects both the source and the audio clip resolver, so neither works
 * before the first Instance call.
 */
#include "assets/ResManager.h"

#include "assets/BundleManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"

namespace Velmor {
namespace {

// Engine resources "{path}{ext}" read straight from the resources bundle.
class ResourceBundleSource : public Engine::IResourceSource {
public:
    // No dot is added between the two parts, so ext must bring its own, as in ".png".
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext) override {
        BundleManager* manager = BundleManager::instance();
        if (!manager) return std::nullopt;
        return manager->GetAssetBytes(ResManager::RESOURCE_BUNDLE, ResManager::ASSET_ROOT + path + ext);
    }
};

}  // namespace

ResManager::ResManager() : m_Source(std::make_shared<ResourceBundleSource>()) {
    Engine::Resources::AddSource(m_Source);
    // Audio sources authored in prefabs name their clip by resource name.
    Engine::AudioSource::SetClipResolver([](const std::string& name) { return Instance().LoadAudio(name); });
}

// Assets still held elsewhere through their shared pointers survive this; the next Load of a path
// asks the bundle again.
void ResManager::Init() { ObjectMap.clear(); }

// The cache key is the full path with its extension, so a text and a picture of the same name do
// not collide. Failures are not stored, and a later call tries again. Standard exceptions end here
// as a logged null.
std::shared_ptr<BundleAsset> ResManager::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = ObjectMap.find(path); it != ObjectMap.end()) return it->second;
    try {
        BundleManager* manager = BundleManager::instance();
        if (!manager) throw std::runtime_error("no bundle manager");
        auto asset = manager->GetAssetFromBundle(RESOURCE_BUNDLE, path);
        if (asset)
            ObjectMap[path] = asset;
        else
            Engine::Log::Warning("load error " + path);
        return asset;
    } catch (const std::exception& e) {
        Engine::Log::Error("ResourceManager Load() : " + path + " is null");
        Engine::Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<const Engine::Prefab> ResManager::LoadObject(const std::string& name) {
    auto asset = Load(ASSET_ROOT + name + ".prefab");
    return asset ? asset->AsPrefab() : nullptr;
}

std::shared_ptr<Engine::TextAsset> ResManager::LoadText(const std::string& name) {
    auto asset = Load(ASSET_ROOT + name + ".json");
    return asset ? asset->AsText() : nullptr;
}

std::shared_ptr<Engine::AudioClip> ResManager::LoadAudio(const std::string& name) {
    auto asset = Load(ASSET_ROOT + name + ".mp3");
    return asset ? asset->AsAudio() : nullptr;
}

std::shared_ptr<Picture> ResManager::LoadTexture(const std::string& name) {
    auto asset = Load(ASSET_ROOT + name + ".png");
    return asset ? asset->AsPicture() : nullptr;
}

}  // namespace Velmor
