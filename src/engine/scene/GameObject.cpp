/*
 * Builds the object tree and decides which component callbacks run when it changes. Each object
 * sits in exactly one owning list, its parent's children or its scene's roots, and lookups return
 * plain pointers into it. A change of activity goes from SetActive to SceneAccess::RefreshActive,
 * which settles the flags of the subtree and then passes each changed object's components to
 * ComponentLifecycle::Sync. Attach calls Sync directly for a new component. Callbacks can destroy
 * what is being walked, so the loops hold Ref snapshots and the lifecycle code tests a shared
 * alive flag after calling out.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/SceneInternal.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

namespace Engine {

// The Transform is held apart from m_Components and never passes through Attach, so its owner
// pointer and awoken flag are set here by hand.
GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Transform(std::make_unique<Transform>()) {
    m_Transform->m_GameObject = this;
    m_Transform->m_Awoken = true;
}

GameObject::~GameObject() {
    // Children and components go with their owner; mark them dead first so that weak references
    // read empty even while the rest of the tree is torn down.
    m_Children.clear();
    // Children are freed before the components, so this object's components still exist while its
    // descendants are torn down.
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        GameObject* p = parent->gameObject();
        raw->m_Parent = p;
        // A child made under an inactive parent is activeSelf but not activeInHierarchy, so
        // components added to it wait for Awake until the parent is activated.
        raw->m_ActiveInHierarchy = p->m_ActiveInHierarchy;
        raw->m_Layer = 0;
        p->m_Children.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        // Only a root stores its scene; a child leaves m_Scene null and scene() finds it by
        // climbing to the root.
        raw->m_Scene = &scene;
        scene.m_Roots.push_back(std::move(object));
    }
    return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(std::move(name), parent != nullptr ? parent->transform() : nullptr);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->m_Parent != nullptr) o = o->m_Parent;
    return o->m_Scene;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // Under an inactive parent this changes no activeInHierarchy flag, so no callbacks run; the
    // new activeSelf takes effect once the parent is active.
    SceneAccess::RefreshActive(this);
}

void GameObject::SetLayer(int layer) {
    // The accepted range 0 to 31 matches the 32 bits of a layer mask. A rejected value leaves the
    // old layer in place.
    if (layer < 0 || layer >= 32) {
        Log::Warning("SetLayer: layer " + std::to_string(layer) + " is out of range");
        return;
    }
    m_Layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    VisitHierarchy([layer](GameObject* o) { o->SetLayer(layer); }, true);
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = m_Transform->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

GameObject* GameObject::FindInScenes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        GameObject* found = nullptr;
        // VisitAll cannot be stopped early, so the null test keeps the first match while the walk
        // runs on.
        SceneManager::VisitAll(
            [&](GameObject* o) {
                if (found == nullptr && o->name() == path) found = o;
            },
            false);
        return found;
    }
    // "/Menu/Panel/Title" has lost its leading slash by now and splits into root "Menu" and rest
    // "Panel/Title".
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    for (Scene* scene : SceneManager::GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Several roots may share a name: when one has no active match below it, the search
            // goes on to the next.
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            GameObject* hit = root->Find(rest);
            if (hit != nullptr && hit->activeInHierarchy()) return hit;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set and the component stored before Sync, because Sync reads the owner and
    // may run Awake, which can already look the component up on its object.
    raw->m_GameObject = this;
    m_Components.push_back(std::move(component));
    ComponentLifecycle::Sync(raw);
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> all;
    all.reserve(m_Components.size());
    for (const auto& c : m_Components) all.push_back(c.get());
    return all;
}

void GameObject::SendMessage(const std::string& message, const std::string& arg) const {
    // Receivers may add or remove components: walk a snapshot, skipping the destroyed.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(m_Components.size());
    for (const auto& c : m_Components) receivers.emplace_back(c.get());
    // Components added by a receiver are not in the snapshot and do not get this message.
    for (auto& r : receivers)
        if (Component* c = r.Get()) ComponentLifecycle::Message(c, message, arg);
}

// ---- lifecycle -------------------------------------------------------------------------------

void ComponentLifecycle::Sync(Component* c) {
    if (c->m_Destroyed) return;
    GameObject* go = c->m_GameObject;
    // A copy of the shared flag, since the callbacks below may free the component and its own
    // members could then not be read.
    std::shared_ptr<bool> alive = c->AliveFlag();
    if (go->m_ActiveInHierarchy && !c->m_Awoken) {
        // Set before the call so that a nested Sync cannot run Awake twice. Awake depends on the
        // object being active, not on m_Enabled, so a disabled component still gets it.
        c->m_Awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!*alive || c->m_Destroyed) return;
    }
    // Awake may have changed any of these, so they are read only now. An object being destroyed is
    // never enabled again.
    bool want = c->m_Awoken && c->m_Enabled && go->m_ActiveInHierarchy && !go->m_Destroying;
    if (want && !c->m_EnableDelivered) {
        // The flag records what was delivered and flips before the callback, which keeps OnEnable
        // and OnDisable paired. If OnEnable deactivates its own object, the nested Sync sees true
        // here and delivers OnDisable.
        c->m_EnableDelivered = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->m_EnableDelivered) {
        c->m_EnableDelivered = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        if (*alive) RoutineScheduler::StopAllOf(c);
    }
}

// Ends a component's life in the order OnDisable, OnDestroy, without freeing it; the caller does
// that. A second call does nothing.
void ComponentLifecycle::Retire(Component* c) {
    if (c->m_Destroyed) return;
    std::shared_ptr<bool> alive = c->AliveFlag();
    if (c->m_EnableDelivered) {
        c->m_EnableDelivered = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        if (!*alive) return;
    }
    // Set before OnDestroy, so a nested Sync or Retire on this component returns at once.
    c->m_Destroyed = true;
    RoutineScheduler::StopAllOf(c);
    // A component that never awoke, because its object was never active, gets no OnDestroy either.
    if (c->m_Awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (*alive) RoutineScheduler::StopAllOf(c);  // OnDestroy must not leave routines behind
}

void ComponentLifecycle::Report(const Component* c, const char* step, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to get at the message of a stored exception; one not derived from
        // std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error(std::string(step) + " of \"" + (c != nullptr ? c->name() : std::string("a destroyed component")) +
               "\" threw: " + what);
}

bool ComponentLifecycle::Runnable(const Component* c) {
    return c->m_Awoken && c->m_Enabled && !c->m_Destroyed && c->m_GameObject->m_ActiveInHierarchy;
}

// ---- hierarchy helpers -----------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& SceneAccess::Container(GameObject* o) {
    if (o->m_Parent != nullptr) return o->m_Parent->m_Children;
    Scene* scene = o->scene();
    assert(scene != nullptr);
    return scene->m_Roots;
}

std::unique_ptr<GameObject> SceneAccess::Detach(GameObject* o) {
    auto& list = Container(o);
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
    assert(it != list.end());
    // The move leaves an empty slot, which erase then removes. The object's parent and scene
    // pointers keep their old values, so a caller that puts it elsewhere must update them.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void SceneAccess::RefreshActive(GameObject* o) {
    // First settle the flags of the whole subtree, then deliver the callbacks, so a callback sees
    // a consistent hierarchy. Callbacks may change things again: each delivery re-checks.
    std::vector<Ref<GameObject>> changed;
    struct Walker {
        std::vector<Ref<GameObject>>& out;
        void Walk(GameObject* g, bool parentActive) {
            bool now = parentActive && g->activeSelf();
            bool& flag = g->m_ActiveInHierarchy;
            // Only objects whose flag really flips are listed. A child with activeSelf false stays
            // inactive when its parent is activated, and so does everything below it.
            if (flag != now) {
                flag = now;
                out.emplace_back(g);
            }
            for (const auto& child : g->childObjects()) Walk(child.get(), now);
        }
    };
    bool parentActive = o->parent() == nullptr || o->parent()->activeInHierarchy();
    Walker{changed}.Walk(o, parentActive);
    ForEachComponent(changed, &ComponentLifecycle::Sync);
}

void SceneAccess::ForEachComponent(const std::vector<Ref<GameObject>>& objects, void (*step)(Component*)) {
    for (const auto& ref : objects) {
        GameObject* g = ref.Get();
        if (g == nullptr) continue;
        std::vector<Ref<Component>> comps;
        // The snapshot is taken when its object's turn comes, so it includes components added by
        // callbacks of earlier objects.
        for (Component* c : g->GetAllComponents()) comps.emplace_back(c);
        for (auto& cr : comps)
            if (Component* c = cr.Get()) step(c);
    }
}

}  // namespace Engine
