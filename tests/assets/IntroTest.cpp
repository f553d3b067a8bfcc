// The intro routine with the bundles built from content/: the cache is cleared, the manifest and
// both bundles load, the loading screen completes its bars, then the main scene loads; a failed
// download shows a message with a retry button instead of hanging.
#include "BundleFixture.h"
#include "LoopbackHttpServer.h"

#include "assets/IntroMain.h"
#include "assets/IntroScene.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <cstdlib>

using namespace VelmorTest;

namespace {

// The root of the source tree, from VELMOR_SOURCE_DIR or else the working directory; used to find
// the original of the built-in texts.
std::filesystem::path SourceDir() {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    return std::filesystem::absolute(source ? source : ".");
}
std::filesystem::path BuiltBundles() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return std::filesystem::absolute(std::filesystem::path(build ? build : ".") / "bundles");
}

// The engine is the first member, so it exists before the cache and the handler added in SetUp,
// and is destroyed last.
class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any intro runs, so the load cannot be missed. Other scenes are
        // ignored; only "Main" sets the flag that RunIntro waits for.
        Engine::SceneManager::AddSceneLoaded([this](Engine::Scene& scene) {
            if (scene.name() == "Main") m_MainLoaded = true;
        });
    }

    // Runs the intro against `base`; the game time (s) it took to load the main scene, or -1.
    double RunIntro(const std::string& base, const std::function<void()>& eachFrame = {}) {
        IntroScene::Build({base});
        const double start = Engine::Time::time();
        const auto wallStart = std::chrono::steady_clock::now();
        // The callback runs before the flag is tested, so it can act on the screen at every check.
        // The limit of 4000 turns an intro that is stuck into a result of -1 instead of an endless
        // test.
        const bool loaded = RunUntil(m_Engine, [&] {
            if (eachFrame) eachFrame();
            return m_MainLoaded;
        }, 4000);
        // Wall time is only printed. The tests assert on game time, which does not depend on how
        // fast the machine is.
        m_WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        return loaded ? Engine::Time::time() - start : -1.0;
    }

    Engine::TestEngine m_Engine;
    ScopedCache m_Cache;
    bool m_MainLoaded = false;
    double m_WallMs = 0;
};

}  // namespace

TEST_F(IntroTest, LoadsTheMainSceneFromFileBundlesAfterClearingTheCache) {
    // Planted where cached copies of "resources" would lie. It belongs to no real bundle, so it
    // disappears only if the intro really clears the cache.
    TempFolder::Write(m_Cache.Path() / "bundles" / "resources" / "stale", std::string("old"));
    const double seconds = RunIntro(FileBase(BuiltBundles()));
    ASSERT_GT(seconds, 0) << "the main scene never loaded";
    EXPECT_FALSE(std::filesystem::exists(m_Cache.Path() / "bundles" / "resources" / "stale"));
    EXPECT_TRUE(BundleManager::instance()->IsBundleLoaded("resources"));
    EXPECT_TRUE(BundleManager::instance()->IsBundleLoaded("mainscene"));
    // One loading bar and the completion bar at the least: 2 × 2.55 s.
    EXPECT_GE(seconds, 5.1);
    // The built-in messages are compiled into the program.
    auto messages = Engine::Resources::LoadText("LoadingText", ".json");
    ASSERT_TRUE(messages);
    // The compiled-in text is compared with its source file as a whole, so changing the file
    // without rebuilding the program fails here.
    std::ifstream file(SourceDir() / "content" / "builtin" / "LoadingText.json");
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(*messages, expected.str());
    std::printf("intro over file://: main scene loaded after %.2f s of game time, %.0f ms of wall time\n", seconds, m_WallMs);
}

TEST_F(IntroTest, LoadsTheMainSceneOverLoopbackHttp) {
    LoopbackHttpServer server(BuiltBundles());
    const double seconds = RunIntro(server.BaseUrl());
    ASSERT_GT(seconds, 0);
    // The intro must fetch the bundle once and then work from what it has.
    EXPECT_EQ(server.RequestsFor("Android/resources"), 1);
    std::printf("intro over http://127.0.0.1: main scene loaded after %.2f s of game time, %.0f ms of wall time\n",
                seconds, m_WallMs);
}

TEST_F(IntroTest, FailedDownloadShowsRetryAndRetryContinues) {
    // A private copy of the three files, so that one can be taken away without touching the build
    // folder that other tests read.
    TempFolder server;
    std::filesystem::create_directories(server.Path() / "Android");
    for (const char* name : {"Android", "resources", "mainscene"})
        std::filesystem::copy_file(BuiltBundles() / "Android" / name, server.Path() / "Android" / name);
    // The manifest and "resources" stay in place, so the intro gets as far as "mainscene" before a
    // download fails. The file is only moved aside, ready to be put back.
    std::filesystem::rename(server.Path() / "Android" / "mainscene", server.Path() / "mainscene.away");

    bool sawError = false;
    bool clicked = false;
    const double seconds = RunIntro(FileBase(server.Path()), [&] {
        // Looked up again at every check, since the screen may not exist at that moment; a null
        // result just means there is nothing to do yet.
        auto* screen = Engine::FindObjectOfType<InitialLoadingUI>();
        // The clicked flag limits this to one retry, even if the error is still showing at the
        // next check.
        if (!clicked && screen && screen->IsShowingError()) {
            sawError = true;
            Engine::GameObject* message = Engine::GameObject::FindInScenes("UI Root/InitialLoading/Error/Label");
            Engine::GameObject* retry = Engine::GameObject::FindInScenes("UI Root/InitialLoading/Error/Btn_Retry");
            auto* label = message ? message->GetComponent<Engine::UILabel>() : nullptr;
            auto* button = retry ? retry->GetComponent<Engine::UIButton>() : nullptr;
            // A failed ASSERT leaves only this callback, not the test; RunIntro carries on.
            ASSERT_TRUE(label && button);
            EXPECT_NE(label->text(), "");
            // The file has to be back before the click, or the retry could fail in the same way as
            // the first attempt.
            std::filesystem::rename(server.Path() / "mainscene.away", server.Path() / "Android" / "mainscene");
            button->Click();
            clicked = true;
        }
    });
    // Without this, an intro that never noticed the missing bundle could pass on its loading time
    // alone.
    EXPECT_TRUE(sawError);
    EXPECT_GT(seconds, 0) << "after the retry the main scene loads";
}
