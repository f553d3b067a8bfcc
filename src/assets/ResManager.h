#pragma once
// The one entry point through which the game loads a model, text, sound or picture by a short
// resource name ("Table/strings", "Prefabs/Map/CardObj"): the name becomes an asset path in the
// bundle "resources" ("assets/_resources/{0}.prefab", ".json", ".mp3", ".png"); successful loads
// are cached. It is also a source of the engine's Resources, so Resources::Instantiate and
// prefab references find bundle prefabs by the same short names.
#include "assets/BundleAsset.h"
#include "core/Singleton.h"
#include "engine/resource/IResourceSource.h"

#include <map>
#include <memory>
#include <string>

namespace Velmor {

class ResManager : public Singleton<ResManager> {
public:
    static constexpr const char* RESOURCE_BUNDLE = "resources";
    static constexpr const char* ASSET_ROOT = "assets/_resources/";

    void Init();  // empties the cache

    std::shared_ptr<const Engine::Prefab> LoadObject(const std::string& name);
    std::shared_ptr<Engine::TextAsset> LoadText(const std::string& name);
    std::shared_ptr<Engine::AudioClip> LoadAudio(const std::string& name);
    std::shared_ptr<Picture> LoadTexture(const std::string& name);
    // Any asset by its full path in the resources bundle; none (logged) when absent.
    std::shared_ptr<BundleAsset> Load(const std::string& path);

    std::map<std::string, std::shared_ptr<BundleAsset>> ObjectMap;

private:
    friend class Singleton<ResManager>;
    ResManager();

    std::shared_ptr<Engine::IResourceSource> m_Source;
};

}  // namespace Velmor
