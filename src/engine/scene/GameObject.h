#pragma once
// A named object of a scene: active flag, layer, a Transform, components and children.
// Ownership: a scene owns its root objects, an object owns its children and its components.
// Everything else refers to objects weakly (Ref<T>) or for the current frame only.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new active object under `parent`, or a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent);
    static GameObject* Create(std::string name, std::nullptr_t) { return Create(std::move(name), static_cast<Transform*>(nullptr)); }
    // The first active object whose path from its root matches "Root/Child" (or, without a '/',
    // the first active object of that name) in the loaded scenes.
    static GameObject* FindInScenes(std::string_view pathOrName);

    ~GameObject() override;

    const std::string& name() const override { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform* transform() const { return m_Transform.get(); }
    Scene* scene() const;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_Layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // The descendant at a child path such as "CardPos/0" (inactive ones included), or null.
    GameObject* Find(std::string_view path) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    // Every component but the Transform, in the order added.
    std::vector<Component*> GetAllComponents() const;

    // Calls OnMessage(message, arg) on each component, in order.
    void SendMessage(const std::string& message, const std::string& arg = {}) const;

    // Hierarchy (Transform has the same in its own terms).
    GameObject* parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& childObjects() const { return m_Children; }
    // Visits this object and its descendants depth-first in sibling order; `includeInactive`
    // false skips inactive objects and their subtrees.
    template <typename F> void VisitHierarchy(F&& visit, bool includeInactive) const;

    bool IsBeingDestroyed() const { return m_Destroying; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class SceneAccess;
    friend class ComponentLifecycle;
    GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <typename T> static T* As(Component* c) { return dynamic_cast<T*>(c); }

    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    int m_Layer = 0;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;  // the scene of a root object
    std::unique_ptr<Transform> m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

template <typename F>
void GameObject::VisitHierarchy(F&& visit, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    visit(const_cast<GameObject*>(this));
    for (const auto& child : m_Children) child->VisitHierarchy(visit, includeInactive);
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_base_of_v<T, Transform>) {
        return m_Transform.get();
    } else {
        for (const auto& c : m_Components)
            if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    if constexpr (std::is_base_of_v<T, Transform>) found.push_back(m_Transform.get());
    for (const auto& c : m_Components)
        if (T* t = As<T>(c.get())) found.push_back(t);
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitHierarchy(
        [&](GameObject* o) {
            if (found == nullptr) found = o->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitHierarchy(
        [&](GameObject* o) {
            for (T* t : o->GetComponents<T>()) found.push_back(t);
        },
        includeInactive);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return m_GameObject->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return m_GameObject->GetComponentInParent<T>(); }

}  // namespace Engine

#include "engine/scene/Transform.h"
