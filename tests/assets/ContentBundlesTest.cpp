// The bundles velmor-bundle built from content/, served over loopback HTTP and over file://:
// downloaded, cached, and a table, a prefab and a sound loaded by name.
#include "BundleFixture.h"
#include "LoopbackHttpServer.h"

#include "assets/ResManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace VelmorTest;

namespace {

std::filesystem::path BuiltBundles() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return std::filesystem::absolute(std::filesystem::path(build ? build : ".") / "bundles");
}

// Loads "resources" and "mainscene" from `base` and checks what the game loads by name.
void LoadContentFrom(const std::string& base) {
    // Declared before the cache, so the engine is destroyed after it.
    Engine::TestEngine engine;
    ScopedCache cache;
    const auto started = std::chrono::steady_clock::now();
    BundleManager* manager = MakeBundleManager(base);
    // Waiting for either outcome ends the wait as soon as the manager fails, and the next
    // assertion then prints its LastError.
    ASSERT_TRUE(RunUntil(engine, [&] { return manager->isReady() || manager->HasFailed(); }));
    ASSERT_TRUE(manager->isReady()) << manager->LastError();
    // Bundles are asked for only once the manager is ready; the manifest read further down comes
    // from the same manager.
    manager->LoadBundle(std::vector<std::string>{"resources", "mainscene"});
    ASSERT_TRUE(RunUntil(engine, [&] { return manager->State() == BundleManager::eState::COMPLETE || manager->HasFailed(); }));
    ASSERT_EQ(manager->State(), BundleManager::eState::COMPLETE) << manager->LastError();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("bundles from %s loaded in %lld ms\n", base.c_str(), static_cast<long long>(ms.count()));

    // A cached copy is looked up by name and manifest hash together, so this also shows that the
    // bundles were stored under the hashes the manifest gives.
    for (const char* name : {"resources", "mainscene"})
        EXPECT_TRUE(Engine::BundleCache::IsCached(name, manager->Manifest()->GetAssetBundleHash(name))) << name;

    Velmor::ResManager* res = &Velmor::ResManager::Instance();
    auto strings = res->LoadText("Table/strings");
    ASSERT_TRUE(strings);
    EXPECT_NE(strings->text().find("PacketReason_DUPLICATE_LOGIN"), std::string::npos);
    EXPECT_TRUE(res->LoadObject("UIPrefab/Panel_loading"));
    EXPECT_NE(Engine::Resources::Instantiate("UIPrefab/Panel_loading"), nullptr);
    auto button = res->LoadAudio("Sound/Button");
    ASSERT_TRUE(button);
    EXPECT_GT(button->Length(), 0.05f);
    EXPECT_LT(button->Length(), 0.5f);
    EXPECT_TRUE(Engine::SceneManager::HasScene("Main"));
    // The cached clips go with the world, while the sound device still exists.
    Engine::TestEngine::ResetWorld();
}

}  // namespace

TEST(ContentBundles, LoadOverLoopbackHttp) {
    // Checked first so that a build without bundles stops here with a clear message instead of a
    // failed download.
    ASSERT_TRUE(std::filesystem::exists(BuiltBundles() / "Android" / "Android")) << "velmor-bundle has not run";
    // The server lives in the test and not in the helper, so it outlasts the engine and its counts
    // can still be read afterwards.
    LoopbackHttpServer server(BuiltBundles());
    LoadContentFrom(server.BaseUrl());
    // Exactly one request for each file: loading assets by name and instantiating the prefab must
    // not fetch a bundle again.
    EXPECT_EQ(server.RequestsFor("Android/Android"), 1);
    EXPECT_EQ(server.RequestsFor("Android/resources"), 1);
    EXPECT_EQ(server.RequestsFor("Android/mainscene"), 1);
}

TEST(ContentBundles, LoadOverFile) {
    ASSERT_TRUE(std::filesystem::exists(BuiltBundles() / "Android" / "Android")) << "velmor-bundle has not run";
    LoadContentFrom(FileBase(BuiltBundles()));
}
