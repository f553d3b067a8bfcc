// The bundle manager: manifest, list and single loads in dependency order, variants, failures
// and retry, unloading; and the resource loader on top of it.
#include "BundleFixture.h"

#include "assets/ResManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace VelmorTest;
using State = BundleManager::eState;

namespace {

// The lines of the log that mention loading, in order.
std::vector<std::string> LoadLines(const Engine::LogCapture& log) {
    std::vector<std::string> out;
    // `rfind` with position 0 tests for a prefix. The cut at " / " turns "Beginning to load main /
    // <hash>" into "Beginning to load main"; a line without that separator is kept whole.
    for (const auto& line : log.Lines())
        if (line.rfind("Beginning to load ", 0) == 0 || line.rfind("Finished loading ", 0) == 0)
            out.push_back(line.substr(0, line.find(" / ")));
    return out;
}

// Gives each test its own engine, empty download cache and server folder, so no bundle downloaded
// by one test can satisfy another.
class BundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "main" is the bundle with dependencies, and "resources.hd" is a variant of "resources"
        // with different content under the same asset name. The manifest hashes are taken from
        // these bytes, so a test that changes a bundle file afterwards makes it disagree with the
        // manifest.
        m_Bytes = WriteBundleServer(m_Server.Path(), {
            {"shared1", {{"assets/_resources/a.json", "[1]"}}, {}},
            {"shared2", {{"assets/_resources/b.json", "[2]"}}, {}},
            {"main", {{"assets/scenes/Board.scene", R"({"name":"BoardRoot"})"}}, {"shared1", "shared2"}},
            {"resources", {{"assets/_resources/Table/strings.json", R"([{"ID":"k","text":"v"}])"},
                           {"assets/_resources/Prefabs/Cube.prefab", R"({"name":"Cube"})"}}, {}},
            {"resources.hd", {{"assets/_resources/Table/strings.json", "[]"}}, {}},
        });
    }

    // Returns once the manifest is loaded; no bundle has been asked for yet. Changes to the
    // server's manifest must be made before this call. A timeout is recorded as a failure, but the
    // manager is still returned.
    BundleManager* ReadyManager() {
        BundleManager* manager = MakeBundleManager(FileBase(m_Server.Path()));
        EXPECT_TRUE(RunUntil(m_Engine, [&] { return manager->isReady(); }));
        return manager;
    }

    Engine::TestEngine m_Engine;
    ScopedCache m_Cache;
    TempFolder m_Server;
    // The bytes as first written, kept for working out expected hashes and for restoring a damaged
    // file.
    std::map<std::string, std::vector<std::uint8_t>> m_Bytes;
};

}  // namespace

TEST_F(BundleManagerTest, ListLoadsDependenciesOneAfterAnotherThenTheBundle) {
    // The capture has to start before the manager does, or the manifest's lines would be missed.
    Engine::LogCapture log;
    BundleManager* manager = ReadyManager();
    EXPECT_TRUE(log.Has("Loading Manifest"));
    EXPECT_EQ(manager->State(), State::IDLE);
    // The argument's type picks the overload: a vector starts a list load that drives `State`, a
    // string starts a single load that does not.
    manager->LoadBundle(std::vector<std::string>{"main"});
    // The state changes within the call, before any frame runs, so a caller that polls right away
    // can't mistake the earlier state for the result.
    EXPECT_EQ(manager->State(), State::DOWNLAOD);
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    // Each "Finished" comes before the next "Beginning": the dependencies are loaded in turn, not
    // side by side, and the bundle that needs them comes last.
    EXPECT_EQ(LoadLines(log), (std::vector<std::string>{
                                  "Beginning to load shared1", "Finished loading shared1", "Beginning to load shared2",
                                  "Finished loading shared2", "Beginning to load main", "Finished loading main"}));
    const std::string hash = Engine::Hash128::Of(m_Bytes["main"].data(), m_Bytes["main"].size()).ToString();
    EXPECT_TRUE(log.Has("Beginning to load main / " + hash));
    EXPECT_TRUE(manager->IsBundleLoaded("shared1") && manager->IsBundleLoaded("shared2"));
    // The scene is known by its file name, "Board", not by the name of its root object,
    // "BoardRoot".
    EXPECT_TRUE(Engine::SceneManager::HasScene("Board")) << "a loaded bundle's scenes become loadable";
    EXPECT_FALSE(manager->HasFailed());
    EXPECT_TRUE(log.Has("Manifest loaded successfully"));
}

TEST_F(BundleManagerTest, ListOfLoadedBundlesCompletesAfterOneEndOfFrame) {
    BundleManager* manager = ReadyManager();
    manager->LoadBundle(std::vector<std::string>{"shared1"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    manager->LoadBundle(std::vector<std::string>{"shared1"});
    // Even with nothing to download, the list passes through the loading state and completes only
    // in the next frame, so callers see the same sequence as for a real load.
    EXPECT_EQ(manager->State(), State::DOWNLAOD);
    m_Engine.Frame();
    EXPECT_EQ(manager->State(), State::COMPLETE);
}

TEST_F(BundleManagerTest, SingleLoadReportsWhetherAlreadyLoaded) {
    BundleManager* manager = ReadyManager();
    // False means the load has only been started; true, as below, means the bundle was already
    // there.
    EXPECT_FALSE(manager->LoadBundle(std::string("main")));
    // A single load has to be awaited through `IsBundleLoaded`, as `State` stays idle and would
    // never report completion.
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->IsBundleLoaded("main"); }));
    EXPECT_TRUE(manager->IsBundleLoaded("shared1") && manager->IsBundleLoaded("shared2"));
    EXPECT_TRUE(manager->LoadBundle(std::string("main")));
    EXPECT_EQ(manager->State(), State::IDLE) << "single loads leave the list state alone";
}

TEST_F(BundleManagerTest, VariantRemapping) {
    Engine::LogCapture log;
    BundleManager* manager = ReadyManager();
    EXPECT_EQ(manager->RemapVariantName("resources.sd"), "resources.sd") << "no variant registered";
    manager->RegisterVariant("resources", "hd");
    manager->RegisterVariant("shared1", "hd");
    struct Case {
        const char* name;
        const char* expected;
    };
    // "resources.sd" is cut to "resources", whose registered variant gives "resources.hd"; the
    // bare name leads there too. A name stays as it is when the result is not in the manifest, as
    // for shared1, or when nothing is registered, as for main.
    for (const Case& c : {Case{"resources.sd", "resources.hd"}, Case{"resources", "resources.hd"},
                          Case{"shared1.sd", "shared1.sd"} /* shared1.hd is not in the manifest */,
                          Case{"main", "main"}})
        EXPECT_EQ(manager->RemapVariantName(c.name), c.expected) << c.name;
    manager->RegisterVariant("resources", "sd");
    EXPECT_TRUE(log.Has("Variant for resources cannot be added. sd already registered. Two vartiants of same bundle "
                        "cannot be loaded (this is a safety check)"));
    // The suffix asked for need not be a known variant; it is replaced all the same.
    EXPECT_EQ(manager->RemapVariantName("resources.x"), "resources.hd") << "the first variant stays";
}

TEST_F(BundleManagerTest, TamperedBundleFailsTheListAndRetryRecovers) {
    const auto good = m_Bytes["main"];
    auto bad = good;
    // Flips a single bit and keeps the length, so a comparison of sizes would not notice. The
    // manifest still holds the hash of the good bytes.
    bad.back() ^= 0x01;
    TempFolder::Write(m_Server.Path() / "Android" / "main", bad);
    Engine::LogCapture log;
    BundleManager* manager = ReadyManager();
    // "resources" is intact and comes second on purpose, to show that the list stops at the first
    // failure instead of skipping it.
    manager->LoadBundle(std::vector<std::string>{"main", "resources"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->HasFailed(); }));
    // Extra frames give a list that wrongly carried on the time to show it.
    m_Engine.Frames(5);
    EXPECT_EQ(manager->State(), State::DOWNLAOD) << "a failed list never completes";
    EXPECT_FALSE(manager->IsBundleLoaded("main"));
    EXPECT_FALSE(manager->IsBundleLoaded("resources")) << "names after the failure are not loaded";
    EXPECT_TRUE(log.Contains("Bundle main rejected: content hash"));
    EXPECT_NE(manager->LastError().find("does not match the manifest"), std::string::npos);

    TempFolder::Write(m_Server.Path() / "Android" / "main", good);
    // `Retry` takes up the failed list without a new `LoadBundle` call, and goes on to the names
    // after the failure. The damaged download must not be used again here, or the hash would fail
    // once more.
    manager->Retry();
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    EXPECT_TRUE(manager->IsBundleLoaded("main") && manager->IsBundleLoaded("resources"));
    EXPECT_FALSE(manager->HasFailed());
}

TEST_F(BundleManagerTest, MissingManifestIsReportedAndRetried) {
    // The manifest is itself a bundle, named like its folder. Moving it away makes the first
    // download fail.
    std::filesystem::rename(m_Server.Path() / "Android" / "Android", m_Server.Path() / "manifest.bak");
    BundleManager* manager = MakeBundleManager(FileBase(m_Server.Path()));
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->HasFailed(); }));
    EXPECT_FALSE(manager->isReady());
    std::filesystem::rename(m_Server.Path() / "manifest.bak", m_Server.Path() / "Android" / "Android");
    // With no list requested yet, `Retry` loads the manifest again.
    manager->Retry();
    EXPECT_TRUE(RunUntil(m_Engine, [&] { return manager->isReady(); }));

    // A manifest bundle that is not an archive reads as no manifest.
    TempFolder::Write(m_Server.Path() / "Android" / "Android", std::string("garbage"));
    Engine::LogCapture log;
    BundleManager* second = nullptr;
    {
        // The second manager gets an engine of its own, since beside a running one it would be
        // destroyed as a duplicate. It must see the garbage file, not the good manifest fetched a
        // moment ago.
        Engine::TestEngine fresh;
        second = MakeBundleManager(FileBase(m_Server.Path()));
        ASSERT_TRUE(RunUntil(fresh, [&] { return second->HasFailed(); }));
        EXPECT_FALSE(second->isReady());
        EXPECT_TRUE(log.Has("There was an error loading manifest"));
    }
}

TEST_F(BundleManagerTest, SecondInstanceDestroysItselfAndDisablingUnloads) {
    BundleManager* manager = ReadyManager();
    BundleManager* second = MakeBundleManager(FileBase(m_Server.Path()));
    // Taken before the frame because the reference turns false when the object is destroyed,
    // whereas the plain `second` pointer must not be used after that.
    Engine::Ref<Engine::GameObject> secondObject = second->gameObject();
    m_Engine.Frame();
    EXPECT_FALSE(secondObject) << "the second manager's object is destroyed";
    EXPECT_EQ(BundleManager::instance(), manager);

    manager->LoadBundle(std::vector<std::string>{"resources"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    auto text = manager->GetAssetFromBundle("resources", "assets/_resources/Table/strings.json");
    ASSERT_TRUE(text && text->AsText());
    // Asking for an asset does not load its bundle; the result is simply empty.
    EXPECT_FALSE(manager->GetAssetFromBundle("main", "assets/scenes/Board.scene")) << "main is not loaded";
    Engine::LogCapture log;
    // Unloading happens within this call: the checks below run without a frame in between.
    manager->SetEnabled(false);
    EXPECT_TRUE(log.Has("Unloading Bundles"));
    EXPECT_TRUE(log.Has("Bundles Unloaded"));
    EXPECT_FALSE(manager->IsBundleLoaded("resources"));
    EXPECT_EQ(text->AsText()->text(), R"([{"ID":"k","text":"v"}])") << "assets taken before stay valid";
}

TEST_F(BundleManagerTest, ResManagerCachesSuccessAndRetriesFailure) {
    BundleManager* manager = ReadyManager();
    Velmor::ResManager* res = &Velmor::ResManager::Instance();
    Engine::LogCapture log;
    EXPECT_FALSE(res->LoadText("Table/strings")) << "the resources bundle is not loaded yet";
    // The short path is expanded to the full asset name, with the folder in front and the
    // extension for text added.
    EXPECT_TRUE(log.Has("load error assets/_resources/Table/strings.json"));
    // A remembered failure would keep the path empty even after its bundle arrives.
    EXPECT_TRUE(res->ObjectMap.empty()) << "failures are not cached";

    manager->LoadBundle(std::vector<std::string>{"resources"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    auto text = res->LoadText("Table/strings");
    ASSERT_TRUE(text) << "a path that failed before is asked for again";
    // The cache key is the full asset name, not the short path that was asked for.
    EXPECT_EQ(res->ObjectMap.count("assets/_resources/Table/strings.json"), 1u);
    manager->SetEnabled(false);  // unloads: a cached asset no longer needs the bundle
    EXPECT_EQ(res->LoadText("Table/strings"), text);

    // The text cached under the same short path must not be handed out as a prefab.
    EXPECT_FALSE(res->LoadObject("Table/strings")) << "no prefab under that name";
    EXPECT_FALSE(res->Load(""));
}

TEST_F(BundleManagerTest, EngineResourcesFindBundlePrefabsByShortName) {
    BundleManager* manager = ReadyManager();
    Velmor::ResManager::Instance().Init();
    manager->LoadBundle(std::vector<std::string>{"resources"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    // The engine's own loader gets the short name and finds
    // "assets/_resources/Prefabs/Cube.prefab" in the loaded bundle.
    Engine::GameObject* cube = Engine::Resources::Instantiate("Prefabs/Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->name(), "Cube");
    EXPECT_FALSE(Engine::Resources::LoadPrefab("Prefabs/Nothing"));
}

TEST_F(BundleManagerTest, DependencyCycleInAManifestEnds) {
    // Replaces the manifest with one where a and b need each other, so this has to come before the
    // manager starts. The files of the first five bundles remain in the folder but are no longer
    // listed.
    WriteBundleServer(m_Server.Path(), {{"a", {{"x.json", "1"}}, {"b"}}, {"b", {{"y.json", "2"}}, {"a"}}});
    BundleManager* manager = ReadyManager();
    // Loading a leads to b and from there back to a. The walk must stop at a name it has already
    // met, or the list would never complete.
    manager->LoadBundle(std::vector<std::string>{"a"});
    ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == State::COMPLETE; }));
    EXPECT_TRUE(manager->IsBundleLoaded("a") && manager->IsBundleLoaded("b"));
}
