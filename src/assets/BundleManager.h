#pragma once
// Downloads the bundle manifest, then bundles with their dependencies in the manifest's order,
// keeps the loaded bundles by name and hands out assets from them, with optional variant
// remapping. One per run: a second instance destroys itself.
//
// The base address `pathToBundles` (http://, https:// or file://, ending in "/") gets "Android/"
// appended when the component wakes; each bundle is that folder plus its name. Bundles are
// cached by name and content hash, and a bundle whose bytes do not match the manifest's hash is
// refused like a failed download.
//
// Beyond waiting, a caller may ask what failed (`HasFailed`, `LastError`) and `Retry`.
#include "assets/BundleAsset.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <boost/json/object.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BundleManager : public Engine::Component {
public:
    enum class eState { IDLE = 0, DOWNLAOD = 1, COMPLETE = 2 };

    static constexpr const char* PLATFORM = "Android";

    // The one live instance, or null.
    static BundleManager* instance() { return s_Instance.Get(); }

    eState State() const { return _state; }
    bool isReady() const { return manifest.has_value(); }

    // Starts loading the bundles in order (with their dependencies); returns at once.
    void LoadBundle(const std::vector<std::string>& bundleNames);
    // True when already loaded; otherwise starts loading it and returns false.
    bool LoadBundle(const std::string& bundleName);
    bool IsBundleLoaded(const std::string& bundleName) const { return bundles.count(bundleName) != 0; }
    // The asset named RemapVariantName(assetName) in a loaded bundle; none otherwise.
    std::shared_ptr<BundleAsset> GetAssetFromBundle(const std::string& bundleName, const std::string& assetName);
    // The raw bytes of an asset of a loaded bundle (the resource source reads these).
    std::optional<std::vector<std::uint8_t>> GetAssetBytes(const std::string& bundleName, const std::string& assetName) const;

    void RegisterVariant(const std::string& bundleName, const std::string& variantName);
    std::string RemapVariantName(const std::string& assetBundleName) const;

    const Engine::AssetBundleManifest* Manifest() const { return manifest ? &*manifest : nullptr; }

    // Failure reporting and retry (the start-up screen offers it).
    bool HasFailed() const { return !m_LastError.empty(); }
    const std::string& LastError() const { return m_LastError; }
    // Starts the failed step again: the manifest, or the last list load from where it stopped.
    void Retry();

    // Authored fields: {"pathToBundles": "..."}.
    void Read(const boost::json::object& fields);
    void Write(boost::json::object& fields) const;

    std::string pathToBundles;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadManifest(std::string platform);
    Engine::Routine LoadList(std::vector<std::string> bundleNames);
    Engine::Routine LoadSingle(std::string bundleName);
    // Opens downloaded bytes as a bundle and makes its scenes loadable; none with the reason.
    std::shared_ptr<Engine::AssetBundle> OpenBundle(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                                   std::string& error);
    void Fail(std::string error);

    static inline Engine::Ref<BundleManager> s_Instance;

    std::map<std::string, std::shared_ptr<Engine::AssetBundle>> bundles;
    std::map<std::string, std::string> bundleVariants;
    std::optional<Engine::AssetBundleManifest> manifest;
    eState _state = eState::IDLE;

    bool m_Primary = false;                 // this is the registered instance
    bool m_ManifestLoading = false;
    std::set<std::string> m_InProgress;     // single loads under way (stops dependency cycles)
    std::vector<std::string> m_LastList;    // the last list load, for Retry
    std::string m_LastError;
};
