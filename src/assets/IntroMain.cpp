/*
 * Carries the start-up through as a single coroutine that polls the state of the loading screen
 * and of BundleManager, frame after frame, instead of being called back by them. Start finds the
 * screen and launches _Start, which hands each download stage to WaitOrOfferRetry. Whether a stage
 * succeeded or failed is held in BundleManager, so a retry needs no state here.
 */
#include "assets/IntroMain.h"

#include "assets/BundleManager.h"
#include "engine/bundle/BundleCache.h"
#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/routine/PollUntil.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void IntroMain::Read(const boost::json::object& fields) {
    using Engine::JsonFields;
    // The current value is passed as the fallback, so a document without the key keeps the
    // default, "mainscene" here.
    sceneBundle = JsonFields::GetString(fields, "sceneBundle", sceneBundle);
    sceneName = JsonFields::GetString(fields, "sceneName", sceneName);
    resourceName = JsonFields::GetString(fields, "resourceName", resourceName);
    m_LoadingUIPath = JsonFields::GetString(fields, "loadingUI", m_LoadingUIPath);
}

void IntroMain::Write(boost::json::object& fields) const {
    fields["sceneBundle"] = sceneBundle;
    fields["sceneName"] = sceneName;
    fields["resourceName"] = resourceName;
    fields["loadingUI"] = m_LoadingUIPath;
}

void IntroMain::Start() {
    // A reference set beforehand wins, then the object at the authored path, then any loading
    // screen in the scene.
    if (!LoadingUI)
        if (Engine::GameObject* screen = Engine::GameObject::FindInScenes(m_LoadingUIPath))
            LoadingUI = screen->GetComponent<InitialLoadingUI>();
    if (!LoadingUI) LoadingUI = Engine::FindObjectOfType<InitialLoadingUI>();
    if (!LoadingUI) {
        Engine::Log::Error("IntroMain: no loading screen in the scene");
        return;
    }
    StartCoroutine(_Start());
}

Engine::Routine IntroMain::WaitOrOfferRetry(std::function<bool(BundleManager&)> done, std::string failureKind) {
    for (;;) {
        co_await Engine::PollUntil([&done] {
            BundleManager* manager = BundleManager::instance();
            return manager != nullptr && (done(*manager) || manager->HasFailed());
        });
        // The poll ends on success or on failure; testing success first lets a finished stage pass
        // even if a failure is also recorded.
        if (done(*BundleManager::instance())) co_return;
        const std::string fallback = failureKind == "manifest" ? "The game data could not be downloaded."
                                                               : "Part of the game data could not be downloaded.";
        LoadingUI->ShowError(InitialLoadingUI::ErrorText(failureKind, fallback), [] {
            if (BundleManager* current = BundleManager::instance()) current->Retry();
        });
        // Holds until the failure is cleared. Without this wait the loop would see the same
        // failure at once and show the error again and again.
        co_await Engine::PollUntil([] {
            const BundleManager* current = BundleManager::instance();
            return current != nullptr && !current->HasFailed();
        });
    }
}

Engine::Routine IntroMain::_Start() {
    // The waits on a condition are PollUntil and the nested routines are named: g++ 12 destroys
    // the temporaries of a co_await expression (a capturing lambda, a routine's arguments) twice.
    co_await Engine::PollUntil([this] { return LoadingUI && LoadingUI->bShow; });
    co_await Engine::WaitForSeconds(0.01f);
    // Comes before any bundle is requested, so the bundles below are not served from an earlier
    // run's cache.
    Engine::BundleCache::ClearCache();
    Engine::Routine manifest = WaitOrOfferRetry([](BundleManager& m) { return m.isReady(); }, "manifest");
    co_await manifest;
    // The manifest must be ready by now, as dependencies are looked up in it.
    BundleManager::instance()->LoadBundle(std::vector<std::string>{resourceName, sceneBundle});
    co_await Engine::WaitForSeconds(0.01f);
    Engine::Routine bundles =
        WaitOrOfferRetry([](BundleManager& m) { return m.State() == BundleManager::eState::COMPLETE; }, "bundle");
    co_await bundles;
    co_await Engine::PollUntil([this] { return LoadingUI && LoadingUI->IsSkip(); });
    LoadingUI->ShowComplete();
    co_await Engine::PollUntil([this] { return LoadingUI && LoadingUI->IsSkip(); });
    Engine::Log::Info("IntroMain: loading the main scene " + sceneName);
    Engine::SceneManager::LoadScene(sceneName);
}
