#pragma once
// Base of every behaviour attached to a game object. The engine calls the lifecycle steps:
//   Awake      once, when added to an object active in the hierarchy (else on first activation)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   Update     every frame while enabled and active; LateUpdate after routines, in the same frame
//   OnDisable  each time it stops being enabled and active (its routines are stopped)
//   OnDestroy  once, when destroyed (if it was awake)
//   OnMessage  for GameObject::SendMessage (animation events)
// They are plain virtuals: a derived class's Start or Update replaces the base's.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const override;  // the game object's name

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component and runs it to its first wait. A component that is
    // not active and enabled cannot start one (logged; the handle reads not running).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    // Shorthands for the same calls on the game object (defined in GameObject.h).
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    void SendMessage(const std::string& message, const std::string& arg = {}) const;

    // Engine bookkeeping, readable for tests and tools.
    bool IsAwake() const { return m_Awoken; }
    bool IsStarted() const { return m_Started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMessage(const std::string& message, const std::string& arg) {
        (void)message;
        (void)arg;
    }

private:
    friend class GameObject;
    friend class ComponentLifecycle;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableDelivered = false;  // OnEnable ran and OnDisable has not yet
    bool m_Destroyed = false;
};

}  // namespace Engine

#include "engine/scene/GameObject.h"
