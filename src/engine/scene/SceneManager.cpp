/*
 * Keeps the loaded scenes and runs their updates, destruction and loading. All state sits in one
 * World: an active scene that loading replaces and a persistent one that survives it. Destroy and
 * LoadScene only record a request, which RunDestruction and RunPendingLoad carry out later, so
 * objects do not vanish in the middle of an update. Every destruction ends in DestroyNow, which
 * runs the callbacks through ComponentLifecycle::Retire before it frees anything.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/SceneInternal.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

// The object pointer may be used only while *alive is true; the shared flag can still be read
// after the object is freed.
struct PendingDestroy {
    Object* object;
    std::shared_ptr<bool> alive;
    std::int64_t dueUs;
};

struct World {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Main");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(SceneManager::PERSISTENT_SCENE);
    std::map<std::string, SceneManager::Builder> registry;
    bool hasPendingLoad = false;
    std::string pendingLoad;
    std::vector<PendingDestroy> destroyQueue;
    std::map<int, SceneManager::LoadedCallback> loaded;
    int nextCallbackId = 1;
    int destroyDepth = 0;                    // > 0 while an immediate destruction runs
    std::vector<Ref<Object>> nestedDestroys;  // DestroyImmediate calls made meanwhile
};

// Never freed: objects may still be torn down by other statics at exit.
World& W() {
    static World* world = new World();
    return *world;
}

GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }

// Collects the runnable components of the loaded scenes, in hierarchy order.
std::vector<Ref<Component>> Snapshot() {
    std::vector<Ref<Component>> list;
    SceneManager::VisitAll(
        [&](GameObject* o) {
            for (Component* c : o->GetAllComponents())
                if (ComponentLifecycle::Runnable(c)) list.emplace_back(c);
        },
        false);
    return list;
}

void RetireTree(GameObject* root) {
    // OnDisable/OnDestroy run top-down over a snapshot of the tree.
    std::vector<Ref<GameObject>> tree;
    // Inactive objects are included, since their components may have awoken earlier and are then
    // owed OnDestroy.
    root->VisitHierarchy([&](GameObject* o) { tree.emplace_back(o); }, true);
    SceneAccess::ForEachComponent(tree, &ComponentLifecycle::Retire);
}

// Destroys an object or component with its callbacks. A call made from inside such a callback only
// queues its target and returns, so that target still exists until the outermost call reaches it.
void DestroyNow(Object* object) {
    World& w = W();
    if (object == nullptr || !object->IsAlive()) return;
    if (w.destroyDepth > 0) {
        w.nestedDestroys.emplace_back(object);
        return;
    }
    ++w.destroyDepth;
    w.nestedDestroys.emplace_back(object);
    // A callback may ask for more immediate destruction: run those after the current one.
    for (size_t i = 0; i < w.nestedDestroys.size(); ++i) {
        Object* target = w.nestedDestroys[i].Get();
        if (target == nullptr) continue;
        if (GameObject* go = AsGameObject(target)) {
            if (go->IsBeingDestroyed()) continue;
            // The whole subtree is marked before any callback runs, so Sync cannot enable a
            // component in it again.
            go->VisitHierarchy([](GameObject* o) { SceneAccess::MarkDestroying(o); }, true);
            RetireTree(go);
            if (!go->IsAlive()) continue;
            // Taken out of its owning list before it is freed, so a walk of the hierarchy during
            // the destructors does not meet it.
            std::unique_ptr<GameObject> owned = SceneAccess::Detach(go);
            owned.reset();
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (dynamic_cast<Transform*>(c) != nullptr) {
                Log::Error("Destroy: a Transform cannot be destroyed; destroy its game object");
                continue;
            }
            ComponentLifecycle::Retire(c);
            // Erasing the owning pointer frees the component.
            if (c->IsAlive()) SceneAccess::RemoveComponent(c);
        }
    }
    // Cleared before the depth drops to zero, so the next outermost call starts with an empty
    // list.
    w.nestedDestroys.clear();
    --w.destroyDepth;
}

}  // namespace

void SceneAccess::RemoveComponent(Component* c) {
    GameObject* go = c->gameObject();
    auto& list = go->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || !object->IsAlive()) return;
    // The same object may be queued more than once: the first entry that falls due destroys it and
    // the others are dropped as dead.
    W().destroyQueue.push_back({object, object->AliveFlag(), Time::timeUs() + Time::SecondsToUs(delaySeconds)});
}

void DestroyImmediate(Object* object) { DestroyNow(object); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) { W().registry[name] = std::move(builder); }

void SceneManager::RegisterScene(const std::string& name, std::shared_ptr<const Prefab> prefab) {
    // The captured shared pointer keeps the prefab alive as long as the registration. A null
    // prefab gives an empty scene.
    RegisterScene(name, [prefab](Scene&) {
        if (prefab) prefab->Instantiate(nullptr);
    });
}

bool SceneManager::HasScene(const std::string& name) { return W().registry.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: unknown scene \"" + name + "\"");
        return;
    }
    // A later request before the load runs replaces this one.
    W().hasPendingLoad = true;
    W().pendingLoad = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    World& w = W();
    auto it = w.registry.find(name);
    if (it == w.registry.end()) {
        Log::Error("LoadScene: unknown scene \"" + name + "\"");
        return false;
    }
    // A copy, because callbacks during the load may register the same name again and replace the
    // stored builder.
    Builder builder = it->second;
    // Tear down the old scene; objects its OnDestroy calls create go the same way (bounded).
    for (int round = 0; round < 16 && !w.active->m_Roots.empty(); ++round) {
        // DestroyNow frees roots as it goes, so the loop runs over a copied list. Roots made by
        // OnDestroy are met in the next round; any left after 16 rounds are freed with the old
        // scene, without callbacks.
        for (GameObject* root : w.active->GetRootGameObjects()) DestroyNow(root);
    }
    auto fresh = std::make_unique<Scene>(name);
    std::unique_ptr<Scene> old = std::move(w.active);
    // The new scene is in place before the old one is freed and before the builder runs, so
    // objects created by either land in the new scene.
    w.active = std::move(fresh);
    old.reset();
    if (builder) builder(*w.active);
    // A copy, so callbacks may add or remove entries while it is walked. One removed during the
    // loop is still called this time.
    auto callbacks = w.loaded;
    for (auto& [id, cb] : callbacks)
        if (cb) cb(*w.active);
    return true;
}

Scene& SceneManager::GetActiveScene() { return *W().active; }
Scene& SceneManager::GetPersistentScene() { return *W().persistent; }

// The active scene comes first, which sets the order of searches and updates.
std::vector<Scene*> SceneManager::GetLoadedScenes() { return {W().active.get(), W().persistent.get()}; }

void SceneManager::DontDestroyOnLoad(Object* object) {
    GameObject* go = AsGameObject(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (go == nullptr || !go->IsAlive()) return;
    while (go->parent() != nullptr) go = go->parent();
    World& w = W();
    if (go->scene() == w.persistent.get()) return;
    // Must come before the scene pointer changes, because Detach uses that pointer to find the
    // owning list.
    std::unique_ptr<GameObject> owned = SceneAccess::Detach(go);
    SceneAccess::SceneOf(go) = w.persistent.get();
    w.persistent->m_Roots.push_back(std::move(owned));
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    int id = W().nextCallbackId++;
    W().loaded[id] = std::move(callback);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { W().loaded.erase(id); }

void SceneManager::VisitAll(const std::function<void(GameObject*)>& visit, bool includeInactive) {
    for (Scene* scene : GetLoadedScenes()) {
        // Roots may be added by the visitor: index, do not iterate.
        for (size_t i = 0; i < scene->m_Roots.size(); ++i) scene->m_Roots[i]->VisitHierarchy(visit, includeInactive);
    }
}

void SceneManager::RunUpdate() {
    // Components added during this pass are not in the snapshot and get their Start and Update in
    // a later call.
    std::vector<Ref<Component>> list = Snapshot();
    for (auto& r : list) {
        Component* c = r.Get();
        if (c != nullptr && ComponentLifecycle::Runnable(c) && ComponentLifecycle::NeedsStart(c))
            ComponentLifecycle::Start(c);
    }
    // A second pass, so every Start has run before the first Update. Runnable is asked again
    // because earlier callbacks may have disabled or destroyed a component.
    for (auto& r : list) {
        Component* c = r.Get();
        if (c != nullptr && ComponentLifecycle::Runnable(c) && !ComponentLifecycle::NeedsStart(c))
            ComponentLifecycle::Update(c);
    }
}

void SceneManager::RunLateUpdate() {
    for (auto& r : Snapshot()) {
        Component* c = r.Get();
        // The snapshot is fresh and can hold components added during Update; they are skipped here
        // until they have had their Start.
        if (c != nullptr && ComponentLifecycle::Runnable(c) && !ComponentLifecycle::NeedsStart(c))
            ComponentLifecycle::LateUpdate(c);
    }
}

void SceneManager::RunDestruction() {
    World& w = W();
    // OnDestroy may queue more; those due now run in the same pass (bounded).
    for (int guard = 0; guard < 100000; ++guard) {
        std::int64_t now = Time::timeUs();
        // The search restarts from the front each time, since DestroyNow may add entries and
        // invalidate iterators. Due entries go in queue order, not by due time, and entries for
        // dead objects are dropped before their time.
        auto it = std::find_if(w.destroyQueue.begin(), w.destroyQueue.end(),
                               [now](const PendingDestroy& p) { return p.dueUs <= now || !*p.alive; });
        if (it == w.destroyQueue.end()) return;
        // Copied out before the erase, which would destroy the entry.
        PendingDestroy entry = *it;
        w.destroyQueue.erase(it);
        if (*entry.alive) DestroyNow(entry.object);
    }
}

void SceneManager::RunPendingLoad() {
    World& w = W();
    if (!w.hasPendingLoad) return;
    // The request is cleared and its name moved out first, so a LoadScene call made during this
    // load is kept for the next run.
    w.hasPendingLoad = false;
    std::string name = std::move(w.pendingLoad);
    w.pendingLoad.clear();
    LoadSceneImmediate(name);
}

// Empties both scenes with their callbacks and starts afresh. Scene registrations stay, and
// callback ids count on, so an old id cannot match a new callback.
void SceneManager::ResetWorld() {
    World& w = W();
    w.hasPendingLoad = false;
    w.pendingLoad.clear();
    w.destroyQueue.clear();
    // Dropped before the teardown, together with the queued destructions, as every object is
    // destroyed below anyway.
    w.loaded.clear();
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (Scene* scene : GetLoadedScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                any = true;
                DestroyNow(root);
            }
        }
        if (!any) break;
    }
    // OnDestroy callbacks may have queued more destructions during the rounds above.
    w.destroyQueue.clear();
    w.active = std::make_unique<Scene>("Main");
    w.persistent = std::make_unique<Scene>(PERSISTENT_SCENE);
}

}  // namespace Engine
