/*
 * Checks how managers reached through a static Instance() come to life, run their hooks and go
 * away. The small manager classes below append to a shared list or count their own steps, and the
 * tests drive them by running engine frames and then compare the list. Creation runs the awake
 * hook at once, while start, update and scene changes need a frame. Instances and the quitting
 * flag are static, so the last test checks that a world reset clears them.
 */
#include "core/MonoSingleton.h"
#include "core/Singleton.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_Hooks;

class Server : public Velmor::MonoSingleton<Server> {
public:
    void SingletonOnAwake() override { g_Hooks.push_back("awake"); }
    void SingletonOnStart() override { g_Hooks.push_back("start"); }
    void SingletonOnUpdate() override { g_Hooks.push_back("update"); }
    void SingletonOnDestroy() override { g_Hooks.push_back("destroy"); }
};

// Has its own start and per-frame steps: the base's hooks are not run.
class GameManager : public Velmor::MonoSingleton<GameManager> {
public:
    static const char* TypeName() { return "GameManager"; }
    void SingletonOnStart() override { g_Hooks.push_back("base start"); }
    void SingletonOnUpdate() override { g_Hooks.push_back("base update"); }
    int m_OwnStarts = 0;
    int m_OwnUpdates = 0;

protected:
    // Start and Update are where the base would call SingletonOnStart and SingletonOnUpdate.
    // Overriding them without calling the base cuts those hooks off, which
    // OwnStepsReplaceTheBaseHooks relies on.
    void Start() override { ++m_OwnStarts; }
    void Update() override { ++m_OwnUpdates; }
};

// The plain kind of singleton: Instance() gives a reference, not a pointer that may be null.
// m_Value marks an instance so that a fresh one can be recognised.
class RoomManager : public Velmor::Singleton<RoomManager> {
public:
    int m_Value = 0;
};

struct SingletonTest : ::testing::Test {
    void SetUp() override { g_Hooks.clear(); }
    TestEngine engine;
};

}  // namespace

TEST_F(SingletonTest, MissingManagerIsCreatedAndSurvivesSceneLoads) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    Server* server = Server::Instance();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->gameObject()->name(), "Server");
    // Living in the persistent scene is what lets a manager created on demand outlast the load of
    // "Next" below.
    EXPECT_EQ(server->gameObject()->scene(), &SceneManager::GetPersistentScene());
    EXPECT_EQ(Server::Instance(), server);
    EXPECT_EQ(g_Hooks, (std::vector<std::string>{"awake"}));
    engine.Frames(2);
    // The first frame runs start and then update, the second only update.
    EXPECT_EQ(g_Hooks, (std::vector<std::string>{"awake", "start", "update", "update"}));
    SceneManager::LoadScene("Next");
    engine.Frame();
    EXPECT_EQ(Server::Instance(), server);
    EXPECT_TRUE(server->IsAlive());
}

TEST_F(SingletonTest, PlacedManagerIsFoundAndNotKeptAcrossLoads) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    GameObject* placed = GameObject::Create("Managers");
    Server* server = placed->AddComponent<Server>();
    // The lookup finds the placed component instead of creating one, and leaves it in the active
    // scene, so it is unloaded along with that scene.
    EXPECT_EQ(Server::Instance(), server);
    EXPECT_EQ(placed->scene(), &SceneManager::GetActiveScene());
    // The raw pointer must not be used once the scene is gone; the Ref turns false then and can
    // still be tested.
    Ref<Server> ref(server);
    SceneManager::LoadScene("Next");
    engine.Frame();
    EXPECT_FALSE(ref);
    EXPECT_NE(std::find(g_Hooks.begin(), g_Hooks.end(), "destroy"), g_Hooks.end());
}

TEST_F(SingletonTest, DestroyedManagerIsNotRecreated) {
    Server* server = Server::Instance();
    Destroy(server->gameObject());
    // Destroy takes effect only when a frame is run, so the checks below need this one.
    engine.Frame();
    EXPECT_TRUE(Server::IsQuitting());
    EXPECT_EQ(Server::Instance(), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<Server>(true), nullptr);
    EXPECT_EQ(g_Hooks.back(), "destroy");
}

TEST_F(SingletonTest, SecondComponentRunsNoAwakeHookAndStays) {
    Server* first = Server::Instance();
    Server* second = GameObject::Create("Extra")->AddComponent<Server>();
    // Only the first component got the awake hook. The second is neither destroyed nor made the
    // instance.
    EXPECT_EQ(std::count(g_Hooks.begin(), g_Hooks.end(), "awake"), 1);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(Server::Instance(), first);
}

TEST_F(SingletonTest, OwnStepsReplaceTheBaseHooks) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject()->name(), "GameManager");
    engine.Frames(3);
    EXPECT_EQ(gm->m_OwnStarts, 1);
    EXPECT_EQ(gm->m_OwnUpdates, 3);
    EXPECT_TRUE(g_Hooks.empty());
}

TEST_F(SingletonTest, WorldResetGivesFreshInstances) {
    Server::Instance();
    // Brings the class into its quitting state first, with Instance() null, so that the reset has
    // something to undo.
    Destroy(Server::Instance()->gameObject());
    engine.Frame();
    ASSERT_EQ(Server::Instance(), nullptr);
    RoomManager::Instance().m_Value = 7;
    EXPECT_EQ(&RoomManager::Instance(), &RoomManager::Instance());
    TestEngine::ResetWorld();
    EXPECT_FALSE(Server::IsQuitting());
    EXPECT_NE(Server::Instance(), nullptr);
    // The 7 stored before the reset is gone, so the plain singleton starts afresh as well.
    EXPECT_EQ(RoomManager::Instance().m_Value, 0);
}
