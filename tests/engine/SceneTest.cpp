/*
 * Checks the object and component lifecycle of the engine by running frames by hand and comparing
 * a log of calls with an expected list. Small component classes append a line to the shared
 * g_Calls from their lifecycle methods, so an exact vector comparison checks order, repetition and
 * absence at once. The fixture empties that log and owns the engine that a test steps with Frame,
 * Frames or Advance. Tests often clear the log after building their objects, because Awake and
 * OnEnable are already logged while components are being added. Other tests look at lookup by
 * path, weak references, transforms, layers, scene loading and exceptions.
 */
#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the component classes and the tests below. Objects append to it in call order, so a
// test must clear it before the step it wants to look at in isolation.
std::vector<std::string> g_Calls;

// Records each lifecycle step as "<name>:<step>".
class Recorder : public Component {
public:
    // The tag tells apart several recorders in one log. Tests that look at a single recorder's
    // lifetime leave it at "r".
    explicit Recorder(std::string tag = "r") : m_Tag(std::move(tag)) {}
    std::string m_Tag;
    // Counts frames independently of g_Calls, so a test can check that updates went on without
    // comparing the whole log.
    int m_Updates = 0;

protected:
    void Awake() override { g_Calls.push_back(m_Tag + ":Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ":OnEnable"); }
    void Start() override { g_Calls.push_back(m_Tag + ":Start"); }
    void Update() override {
        ++m_Updates;
        g_Calls.push_back(m_Tag + ":Update");
    }
    void LateUpdate() override { g_Calls.push_back(m_Tag + ":LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(m_Tag + ":OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(m_Tag + ":OnDestroy"); }
    // The entry joins tag, message and argument: tag "x" with message "OnHit" and argument "3"
    // gives "x:OnHit(3)".
    void OnMessage(const std::string& message, const std::string& arg) override {
        g_Calls.push_back(m_Tag + ":" + message + "(" + arg + ")");
    }
};

// A base with its own Start and Update, and a derived class that replaces only Start.
class BaseStep : public Component {
protected:
    void Start() override { g_Calls.push_back("base:Start"); }
    void Update() override { g_Calls.push_back("base:Update"); }
};
class DerivedStep : public BaseStep {
protected:
    // Does not call BaseStep::Start, so "base:Start" must be absent from the log, while the
    // inherited Update still logs "base:Update".
    void Start() override { g_Calls.push_back("derived:Start"); }
};

// GoogleTest builds a new fixture object for each test, so m_Engine is new each time. g_Calls is
// global and would carry entries over, which is why SetUp clears it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls.clear(); }
    TestEngine m_Engine;
};

}  // namespace

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and runs once: two frames give one Start but two Update and LateUpdate pairs.
TEST_F(SceneTest, LifecycleOrder) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    m_Engine.Frames(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                                 "a:Update", "a:LateUpdate"}));
    g_Calls.clear();
    // The frame between disabling and enabling must add no entry, so the log holds just the two
    // switches.
    r->SetEnabled(false);
    m_Engine.Frame();
    r->SetEnabled(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    g_Calls.clear();
    Destroy(go);
    EXPECT_TRUE(go->IsAlive());  // deferred to the end of the frame
    m_Engine.Frame();
    // The object still gets a full Update and LateUpdate in the frame that removes it, and
    // OnDisable comes before OnDestroy. There is no second "a:Start" after the re-enabling above.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

// Awake is tied to being active in the hierarchy, not to being added. The child is active itself,
// but its inactive parent holds back every lifecycle call until the parent is switched on.
TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    m_Engine.Frame();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    // Switching off and on before the next frame repeats OnDisable and OnEnable but not Awake.
    // Start is still pending and runs once, in the frame that follows.
    parent->SetActive(false);
    parent->SetActive(true);
    m_Engine.Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start",
                                                 "c:Update", "c:LateUpdate"}));
    // Destroying a never-awoken component runs no OnDestroy.
    g_Calls.clear();
    GameObject* sleeper = GameObject::Create("S");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    DestroyImmediate(sleeper);
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(SceneTest, DerivedStepReplacesBaseStep) {
    GameObject::Create("D")->AddComponent<DerivedStep>();
    m_Engine.Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"derived:Start", "base:Update"}));
}

namespace {
// Adds a component and creates an object from inside Update, and destroys itself.
class Spawner : public Component {
protected:
    // Makes four structural changes while the engine is going through its updates: a component
    // added to its own object, a new object, an immediate destruction and a deferred one. The flag
    // keeps the body from running twice, since Destroy(this) does not take effect at once.
    void Update() override {
        if (m_Done) return;
        m_Done = true;
        gameObject()->AddComponent<Recorder>("added");
        GameObject::Create("spawned")->AddComponent<Recorder>("spawned");
        DestroyImmediate(m_Victim.Get());
        Destroy(this);
    }

public:
    bool m_Done = false;
    // Filled in by the test after the victim exists. The spawner has to be created first so that
    // its Update comes before the victim's.
    Ref<GameObject> m_Victim;
};
}  // namespace

// The order of creation matters here: host comes before victim, so the spawner destroys the victim
// after its Start but before its Update.
TEST_F(SceneTest, ChangesDuringUpdateAreSafe) {
    GameObject* host = GameObject::Create("host");
    auto* spawner = host->AddComponent<Spawner>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("victim");
    spawner->m_Victim = victim;
    Ref<Spawner> ref(spawner);
    // Drops the victim's Awake and OnEnable, logged while the scene was being built.
    g_Calls.clear();
    m_Engine.Frame();
    // All Starts run before the Updates; the new components awake at once and start next frame;
    // the destroyed one never updates.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"victim:Start", "added:Awake", "added:OnEnable", "spawned:Awake", "spawned:OnEnable",
                                                 "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_FALSE(ref);
    g_Calls.clear();
    m_Engine.Frame();
    // Calls are grouped by phase and not by object: both Starts, then both Updates, then both
    // LateUpdates.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"added:Start", "spawned:Start", "added:Update", "spawned:Update",
                                                 "added:LateUpdate", "spawned:LateUpdate"}));
}

// The tree is Panel with children Contents (holding Btn_Exit) and CardPos (holding the inactive
// "0"). Find walks down from an object by exact path, while FindInScenes also accepts the bare
// name of a nested object but skips inactive ones.
TEST_F(SceneTest, FindByChildPath) {
    GameObject* root = GameObject::Create("Panel");
    GameObject* contents = GameObject::Create("Contents", root);
    GameObject* exit = GameObject::Create("Btn_Exit", contents);
    GameObject* cardPos = GameObject::Create("CardPos", root);
    GameObject* zero = GameObject::Create("0", cardPos);
    zero->SetActive(false);
    EXPECT_EQ(root->Find("Contents/Btn_Exit"), exit);
    EXPECT_EQ(root->Find("CardPos/0"), zero);  // inactive objects are found by path
    EXPECT_EQ(root->transform()->Find("Contents")->Find("Btn_Exit"), exit->transform());
    EXPECT_EQ(root->Find("Contents/Missing"), nullptr);
    EXPECT_EQ(root->Find("Btn_Exit"), nullptr);  // only direct paths
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(GameObject::FindInScenes("Panel/Contents/Btn_Exit"), exit);
    EXPECT_EQ(GameObject::FindInScenes("Btn_Exit"), exit);
    EXPECT_EQ(GameObject::FindInScenes("Panel/CardPos/0"), nullptr);  // inactive: not found globally
    EXPECT_EQ(root->transform()->GetChild(1), cardPos->transform());
    // Panel has two children, so index 2 is past the end and gives null.
    EXPECT_EQ(root->transform()->GetChild(2), nullptr);
    // Moving CardPos to the front pushes Contents from index 0 to index 1.
    cardPos->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), cardPos->transform());
    EXPECT_EQ(contents->transform()->GetSiblingIndex(), 1);
}

// A Ref turns empty when its target is destroyed, including targets that go only because an
// ancestor does: root alone is passed to Destroy, yet the references to the child and its
// component empty too.
TEST_F(SceneTest, WeakRefsEmptyAfterDestruction) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* comp = child->AddComponent<Recorder>();
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Recorder> compRef(comp);
    // A reference to a derived component converts to one of the base type and must follow the same
    // target's lifetime.
    Ref<Component> baseRef = compRef;
    EXPECT_TRUE(childRef && compRef && baseRef);
    EXPECT_EQ(compRef->m_Tag, "r");
    Destroy(root);
    // Destroy is deferred, so the references stay valid until the frame has run.
    EXPECT_TRUE(childRef);
    m_Engine.Frame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    // Destroying a component alone leaves the object.
    GameObject* other = GameObject::Create("other");
    Ref<Recorder> single(other->AddComponent<Recorder>());
    Destroy(single.Get());
    m_Engine.Frame();
    EXPECT_FALSE(single);
    EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
}

// The delay is counted in engine time: the object survives 0.29 s and is gone after the next frame
// brings the clock to 0.30.
TEST_F(SceneTest, DestroyWithDelay) {
    GameObject* go = GameObject::Create("temp");
    Ref<GameObject> ref(go);
    Destroy(go, 0.3f);
    m_Engine.Advance(0.29);
    EXPECT_TRUE(ref);
    m_Engine.Frame();  // t = 0.30
    EXPECT_FALSE(ref);
    // A second Destroy of the same object is harmless.
    GameObject* twice = GameObject::Create("twice");
    Destroy(twice);
    // The first call removes the object in the next frame, so this delayed one comes due with its
    // target already gone. Advancing 1.1 s passes both moments.
    Destroy(twice, 1.0f);
    m_Engine.Advance(1.1);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

// The result is in depth-first order: root, a, a1, b. Switching off a hides a and also a1 below
// it, so the default searches see two recorders and those that include inactive objects see four.
TEST_F(SceneTest, GetComponentsInHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>("root");
    GameObject* a = GameObject::Create("a", root);
    a->AddComponent<Recorder>("a");
    GameObject* a1 = GameObject::Create("a1", a);
    a1->AddComponent<Recorder>("a1");
    GameObject* b = GameObject::Create("b", root);
    b->AddComponent<Recorder>("b");
    a->SetActive(false);
    auto tags = [](const std::vector<Recorder*>& list) {
        std::vector<std::string> out;
        for (auto* r : list) out.push_back(r->m_Tag);
        return out;
    };
    EXPECT_EQ(tags(root->GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(tags(root->GetComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    // The search starts with the object itself, so a finds its own recorder and not the one on a1.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), a->GetComponent<Recorder>());
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), a1->GetComponent<Recorder>());
    // The new object has no recorder, so the search climbs to its parent. It also leaves the
    // counts below unchanged.
    EXPECT_EQ(GameObject::Create("bare", a1)->GetComponentInParent<Recorder>(), a1->GetComponent<Recorder>());
    EXPECT_EQ(b->GetComponent<Transform>(), b->transform());
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(true).size(), 4u);
}

TEST_F(SceneTest, SendMessageReachesEveryComponent) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Recorder>("x");
    go->AddComponent<Recorder>("y");
    g_Calls.clear();
    go->SendMessage("OnHit", "3");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"x:OnHit(3)", "y:OnHit(3)"}));
}

// LoadScene only requests the change, so the builder has not run when it returns. The next frame
// builds the new scene and destroys the old objects, except the one moved to the persistent scene.
TEST_F(SceneTest, SceneLoadKeepsDontDestroyOnLoad) {
    int built = 0;
    SceneManager::RegisterScene("Game", [&](Scene&) {
        ++built;
        GameObject::Create("FromGame")->AddComponent<Recorder>("game");
    });
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Recorder>("keep");
    SceneManager::DontDestroyOnLoad(keep);
    GameObject* lose = GameObject::Create("Lose");
    lose->AddComponent<Recorder>("lose");
    Ref<GameObject> keepRef(keep), loseRef(lose);
    std::string loadedName;
    SceneManager::AddSceneLoaded([&](Scene& s) { loadedName = s.name(); });
    SceneManager::LoadScene("Game");
    EXPECT_EQ(built, 0);  // at the end of the frame
    // Dropped so that the search for "lose:OnDestroy" covers only the frame that switches scenes.
    g_Calls.clear();
    m_Engine.Frame();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(loadedName, "Game");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_NE(std::find(g_Calls.begin(), g_Calls.end(), "lose:OnDestroy"), g_Calls.end());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameObject::FindInScenes("FromGame"), nullptr);
    EXPECT_EQ(keep->scene(), &SceneManager::GetPersistentScene());
    // Created just before the call, so it captures the message about the unregistered name.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// Worked through: the local point (0,0,1) is scaled to (0,0,2), turned 90 degrees about Y to
// (2,0,0) and moved by (10,0,0) to (12,0,0). InverseTransformPoint undoes these steps in reverse
// order.
TEST_F(SceneTest, TransformSpaces) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->SetLocalPosition({0, 0, 1});
    // Parent's forward is +X; a local step of 1 forward scaled by 2.
    EXPECT_TRUE(Vector3::Near(child->transform()->position(), {12, 0, 0}));
    EXPECT_TRUE(Vector3::Near(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Vector3::Near(child->transform()->forward(), Vector3::right()));
    EXPECT_TRUE(Vector3::Near(child->transform()->lossyScale(), {2, 2, 2}));
    // With true the world pose is kept, so the inherited scale of 2 must move into the child's own
    // local scale.
    child->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(Vector3::Near(child->transform()->position(), {12, 0, 0}));
    EXPECT_TRUE(Vector3::Near(child->transform()->localScale(), {2, 2, 2}));
    // With false the local values are kept as numbers, so (12,0,0) is now relative to the parent
    // and the world position changes.
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(Vector3::Near(child->transform()->localPosition(), {12, 0, 0}));
    // Refuses cycles.
    LogCapture log;
    // The child is already under the parent, so this would close a loop. The call leaves the
    // parent a root and logs a message.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
    GameObject* eye = GameObject::Create("eye");
    eye->transform()->LookAt(Vector3(0, 0, -5));
    EXPECT_TRUE(Vector3::Near(eye->transform()->forward(), Vector3::back()));
}

// Moving under an inactive parent has the effect of deactivation: OnDisable is logged and nothing
// else, so the component lives on.
TEST_F(SceneTest, ReparentUnderInactiveDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Recorder>("go");
    g_Calls.clear();
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"go:OnDisable"}));
}

TEST_F(SceneTest, LayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Tiles"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Layer 8 is the highest number checked above, so a newly registered name must get 9 or more.
    // Registering it again returns the same number.
    int dice = LayerMask::Register("Dice");
    EXPECT_GE(dice, 9);
    EXPECT_EQ(LayerMask::Register("Dice"), dice);
    EXPECT_EQ(LayerMask::LayerToName(dice), "Dice");
    // The unknown name adds no bit: the result is 32 + 256 = 288.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Tiles", "Nope"}), (1 << 5) | (1 << 8));
    GameObject* go = GameObject::Create("go");
    GameObject::Create("kid", go);
    go->SetLayerRecursively(LayerMask::TILES);
    EXPECT_EQ(go->Find("kid")->layer(), 8);
}

namespace {
// Destroys another object from its own OnDestroy, immediately.
class Chain : public Component {
public:
    Ref<GameObject> m_Next;

protected:
    // Logs first and then destroys, so a nested destruction that ran at once would appear right
    // after this entry.
    void OnDestroy() override {
        g_Calls.push_back(name() + ":OnDestroy");
        DestroyImmediate(m_Next.Get());
    }
};
}  // namespace

// The expected order a, b, c shows that c, destroyed from within a's OnDestroy, waits until a's
// own tree is finished. The repeated request for a, made by b, adds no second entry.
TEST_F(SceneTest, DestroyInsideOnDestroyIsSafe) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c");
    a->AddComponent<Chain>()->m_Next = c;  // a destroys c, which is outside its tree
    b->AddComponent<Chain>()->m_Next = a;  // b (inside a) destroys its own parent again
    c->AddComponent<Chain>();
    Ref<GameObject> ra(a), rb(b), rc(c);
    DestroyImmediate(a);
    EXPECT_FALSE(ra || rb || rc);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:OnDestroy", "b:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    GameObject* root = GameObject::Create("x", nullptr);
    EXPECT_EQ(root->parent(), nullptr);
}

namespace {
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("bad message"); }
};
}  // namespace

// The throwing object is created first, so its exception comes before the good recorder's Update.
// Two updates in two frames show that neither this exception nor the one in the Draw phase stops
// the loop.
TEST_F(SceneTest, ThrowingComponentIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* after = GameObject::Create("good")->AddComponent<Recorder>("good");
    Loop::AddSystem(LoopPhase::Draw, [] { throw std::runtime_error("draw failed"); });
    LogCapture log;
    m_Engine.Frames(2);
    EXPECT_EQ(after->m_Updates, 2);
    // The log entry names the lifecycle step, the object and the text of the exception.
    EXPECT_TRUE(log.Contains("Update of \"bad\" threw: bad message"));
    EXPECT_TRUE(log.Contains("draw failed"));
}
