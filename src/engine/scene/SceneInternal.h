#pragma once
// Engine-internal helpers shared by the scene files: the container that owns an object, and the
// re-evaluation of activity after SetActive or SetParent.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <vector>

namespace Engine {

class SceneAccess {
public:
    // The list that owns `o`: its parent's children, or its scene's roots.
    static std::vector<std::unique_ptr<GameObject>>& Container(GameObject* o);
    // Takes `o` out of its owning list.
    static std::unique_ptr<GameObject> Detach(GameObject* o);
    // Recomputes activeInHierarchy below (and including) `o` and delivers Awake/OnEnable/OnDisable
    // to every component whose object changed.
    static void RefreshActive(GameObject* o);

    // Calls `step` on the components of each object still alive, over snapshots, skipping
    // whatever an earlier call destroyed.
    static void ForEachComponent(const std::vector<Ref<GameObject>>& objects, void (*step)(Component*));

    static void MarkDestroying(GameObject* o) { o->m_Destroying = true; }
    static void RemoveComponent(Component* c);
    static bool& ActiveFlag(GameObject* o) { return o->m_ActiveInHierarchy; }
    static Scene*& SceneOf(GameObject* o) { return o->m_Scene; }
    static GameObject*& ParentOf(GameObject* o) { return o->m_Parent; }
    static std::vector<std::unique_ptr<GameObject>>& ChildrenOf(GameObject* o) { return o->m_Children; }
    static std::vector<std::unique_ptr<GameObject>>& RootsOf(Scene* s) { return s->m_Roots; }
};

}  // namespace Engine
