/*
 * Downloads asset bundles from one folder, keeps them open by name and reads assets out of them.
 * Awake claims the single instance and starts the manifest download; the manifest then supplies
 * the dependencies, hashes and variants that LoadList and LoadSingle work from. Both loaders are
 * coroutines that wait for a download, open it through OpenBundle and put it in the bundles map,
 * where GetAssetBytes finds it. A bundle requested before the manifest is in gets no dependencies
 * and a default hash.
 */
#include "assets/BundleManager.h"

#include "engine/bundle/BundleCache.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/resource/JsonFields.h"
#include "engine/routine/PollUntil.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

using Engine::Log;

namespace {

constexpr const char* SCENE_PREFIX = "assets/scenes/";
constexpr const char* SCENE_EXT = ".scene";

}  // namespace

void BundleManager::Awake() {
    // A duplicate destroys its own object and leaves before m_Primary is set, so its OnDisable and
    // OnDestroy skip their clean-up and the first manager keeps its bundles.
    if (BundleManager* other = s_Instance.Get(); other && other != this) {
        Engine::Destroy(gameObject());
        return;
    }
    s_Instance = this;
    m_Primary = true;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The platform name is appended directly, so the path must already end in '/'. Read replaces
    // the whole path and therefore has to run before this.
    pathToBundles += std::string(PLATFORM) + "/";
    bundles.clear();
    bundleVariants.clear();
    StartCoroutine(LoadManifest(PLATFORM));
}

void BundleManager::OnDisable() {
    if (!m_Primary) return;
    Log::Info("Unloading Bundles");
    // Clearing the map would only drop its share of each bundle, so every one is unloaded
    // explicitly first.
    for (auto& [name, bundle] : bundles) bundle->Unload();
    bundles.clear();
    Log::Info("Bundles Unloaded");
}

void BundleManager::OnDestroy() {
    if (m_Primary && s_Instance.Get() == this) s_Instance.Reset();
}

void BundleManager::Read(const boost::json::object& fields) {
    pathToBundles = Engine::JsonFields::GetString(fields, "pathToBundles", pathToBundles);
}

void BundleManager::Write(boost::json::object& fields) const { fields["pathToBundles"] = pathToBundles; }

// The message is logged first because the move then takes the string away.
void BundleManager::Fail(std::string error) {
    Log::Error(error);
    m_LastError = std::move(error);
}

Engine::Routine BundleManager::LoadManifest(std::string platform) {
    m_ManifestLoading = true;
    Log::Info("Loading Manifest");
    // Awake has already added the platform folder, so the address ends in the platform name twice:
    // the manifest's bundle is named like its folder.
    auto request = Engine::WebRequest::Get(pathToBundles + platform);
    co_await Engine::PollUntil([&request] { return request->isDone(); });
    // Cleared before the error check, so a failed download does not block Retry, which starts no
    // new load while this is true.
    m_ManifestLoading = false;
    if (!request->Error().empty()) {
        Fail(request->Error());
        co_return;
    }
    std::string error;
    auto bundle = Engine::AssetBundle::FromBytes(request->Data(), platform, &error);
    auto text = bundle ? bundle->LoadText(Engine::AssetBundleManifest::ASSET_NAME) : std::nullopt;
    if (text) manifest = Engine::AssetBundleManifest::Parse(*text, &error);
    co_await Engine::NextFrame();
    // Only the parsed manifest is kept; its bundle is no longer needed.
    if (bundle) bundle->Unload();
    if (!manifest) {
        Log::Error("There was an error loading manifest");
        m_LastError = "There was an error loading manifest" + (error.empty() ? std::string() : ": " + error);
    } else {
        Log::Info("Manifest loaded successfully");
    }
    request->Dispose();
}

// The list is remembered so that Retry can run it again.
void BundleManager::LoadBundle(const std::vector<std::string>& bundleNames) {
    m_LastList = bundleNames;
    StartCoroutine(LoadList(bundleNames));
}

// True means the bundle is ready now. False means it was not loaded at the time of the call, and
// the caller has to check again later.
bool BundleManager::LoadBundle(const std::string& bundleName) {
    if (IsBundleLoaded(bundleName)) return true;
    StartCoroutine(LoadSingle(bundleName));
    return false;
}

// Repeats the step that is still missing: the manifest if there is none, otherwise the last list
// if _state shows that it never reached its end. Bundles already loaded are skipped by LoadList,
// so the list resumes at the one that failed.
void BundleManager::Retry() {
    if (!HasFailed()) return;
    m_LastError.clear();
    if (!manifest) {
        if (!m_ManifestLoading) StartCoroutine(LoadManifest(PLATFORM));
    } else if (_state == eState::DOWNLAOD) {
        StartCoroutine(LoadList(m_LastList));
    }
}

// Returns null with the reason in error when the bytes do not open as a bundle. A scene that
// cannot be read or parsed is passed over and does not fail the bundle.
std::shared_ptr<Engine::AssetBundle> BundleManager::OpenBundle(const std::vector<std::uint8_t>& bytes,
                                                               const std::string& name, std::string& error) {
    auto bundle = Engine::AssetBundle::FromBytes(bytes, name, &error);
    if (!bundle) return nullptr;
    // A scene bundle's scenes ("assets/scenes/<Name>.scene") become loadable by name.
    for (const std::string& asset : bundle->GetAllAssetNames()) {
        if (asset.rfind(SCENE_PREFIX, 0) != 0 || asset.size() <= std::string(SCENE_EXT).size() ||
            asset.compare(asset.size() - 6, 6, SCENE_EXT) != 0)
            continue;
        // Cuts off the 14-character prefix and the 6-character extension:
        // "assets/scenes/Main.scene" has 24 characters, which leaves 4, "Main". The literal 6 here
        // and in the test above must match SCENE_EXT.
        const std::string scene = asset.substr(std::string(SCENE_PREFIX).size(),
                                               asset.size() - std::string(SCENE_PREFIX).size() - 6);
        auto text = bundle->LoadText(asset);
        auto prefab = text ? Engine::Prefab::Parse(*text, scene) : nullptr;
        if (prefab) Engine::SceneManager::RegisterScene(scene, prefab);
    }
    return bundle;
}

// Loads the bundles one after another. The names are taken by value because the coroutine outlives
// the call that started it.
Engine::Routine BundleManager::LoadList(std::vector<std::string> bundleNames) {
    // Stays in this state on each early co_return below; Retry relies on that to recognise an
    // unfinished list.
    _state = eState::DOWNLAOD;
    co_await Engine::WaitForEndOfFrame();
    for (const std::string& name : bundleNames) {
        if (IsBundleLoaded(name)) continue;
        co_await Engine::WaitForEndOfFrame();
        for (const std::string& dependency : manifest ? manifest->GetAllDependencies(name) : std::vector<std::string>{}) {
            Engine::Routine load = LoadSingle(dependency);  // named: its argument must not be a co_await temporary
            co_await load;
            // A bundle is of no use without its dependencies: the list stops where one failed.
            if (!IsBundleLoaded(RemapVariantName(dependency))) co_return;
        }
        if (IsBundleLoaded(name)) continue;  // loaded meanwhile through a dependency cycle
        co_await Engine::WaitForEndOfFrame();
        const std::string remapped = RemapVariantName(name);
        const std::string address = pathToBundles + remapped;
        const Engine::Hash128 hash = manifest ? manifest->GetAssetBundleHash(name) : Engine::Hash128();
        Log::Info("Beginning to load " + remapped + " / " +
                  (manifest ? manifest->GetAssetBundleHash(remapped) : Engine::Hash128()).ToString());
        co_await Engine::WaitForEndOfFrame();
        auto request = Engine::BundleCache::Download(address, name, hash);
        co_await Engine::PollUntil([&request] { return request->isDone(); });
        std::string error = request->Error();
        auto bundle = error.empty() ? OpenBundle(request->Data(), name, error) : nullptr;
        request->Dispose();
        if (!bundle) {
            Fail(error);
            co_return;
        }
        // Filed under the name asked for, although the file fetched is the remapped one;
        // GetAssetBytes looks bundles up without remapping.
        bundles[name] = std::move(bundle);
        Log::Info("Finished loading " + name);
    }
    _state = eState::COMPLETE;
}

Engine::Routine BundleManager::LoadSingle(std::string bundleName) {
    // The in-progress test ends dependency loops: if A needs B and B needs A, the inner call for A
    // returns at once, B is loaded, then A.
    if (IsBundleLoaded(bundleName) || m_InProgress.count(bundleName)) co_return;
    m_InProgress.insert(bundleName);
    for (const std::string& dependency : manifest ? manifest->GetAllDependencies(bundleName) : std::vector<std::string>{}) {
        Engine::Routine load = LoadSingle(dependency);
        co_await load;
    }
    const std::string remapped = RemapVariantName(bundleName);
    const Engine::Hash128 hash = manifest ? manifest->GetAssetBundleHash(remapped) : Engine::Hash128();
    Log::Info("Beginning to load " + bundleName + " / " + hash.ToString());
    auto request = Engine::BundleCache::Download(pathToBundles + remapped, remapped, hash);
    co_await Engine::PollUntil([&request] { return request->isDone(); });
    std::string error = request->Error();
    auto bundle = error.empty() ? OpenBundle(request->Data(), remapped, error) : nullptr;
    request->Dispose();
    // Erased whether or not the bundle opened, so a failed one can be requested again.
    m_InProgress.erase(bundleName);
    if (!bundle) {
        Fail(error);
        co_return;
    }
    // Filed under the remapped name, the one LoadList tests after loading a dependency.
    bundles[remapped] = std::move(bundle);
    Log::Info("Finished loading " + bundleName);
}

std::optional<std::vector<std::uint8_t>> BundleManager::GetAssetBytes(const std::string& bundleName,
                                                                      const std::string& assetName) const {
    auto it = bundles.find(bundleName);
    if (it == bundles.end()) return std::nullopt;
    return it->second->LoadBytes(RemapVariantName(assetName));
}

std::shared_ptr<BundleAsset> BundleManager::GetAssetFromBundle(const std::string& bundleName, const std::string& assetName) {
    const std::string name = RemapVariantName(assetName);
    // The original name is passed because GetAssetBytes remaps it itself; the remapped one goes to
    // FromBytes, which types the asset by its extension.
    auto bytes = GetAssetBytes(bundleName, assetName);
    if (!bytes) return nullptr;
    return BundleAsset::FromBytes(name, std::move(*bytes));
}

// The first variant registered for a bundle stays. The bundle name must have no dot, since
// RemapVariantName looks up only the part before the first one.
void BundleManager::RegisterVariant(const std::string& bundleName, const std::string& variantName) {
    if (auto it = bundleVariants.find(bundleName); it != bundleVariants.end()) {
        Log::Warning("Variant for " + bundleName + " cannot be added. " + variantName +
                     " already registered. Two vartiants of same bundle cannot be loaded (this is a safety check)");
        return;
    }
    bundleVariants[bundleName] = variantName;
}

// With "hd" registered for "ui", both "ui" and "ui.sd" become "ui.hd", provided the manifest lists
// that bundle. Without a manifest, a registered variant or such an entry, the name comes back
// unchanged.
std::string BundleManager::RemapVariantName(const std::string& assetBundleName) const {
    const std::string base = assetBundleName.substr(0, assetBundleName.find('.'));
    auto it = bundleVariants.find(base);
    if (it == bundleVariants.end()) return assetBundleName;
    const std::string candidate = base + "." + it->second;
    if (manifest) {
        const auto withVariant = manifest->GetAllAssetBundlesWithVariant();
        if (std::find(withVariant.begin(), withVariant.end(), candidate) != withVariant.end()) return candidate;
    }
    return assetBundleName;
}
