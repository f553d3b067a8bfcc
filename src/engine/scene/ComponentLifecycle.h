#pragma once
// Engine-internal: delivers a component's lifecycle steps exactly once each, in order, and keeps
// OnEnable/OnDisable paired. Used by GameObject, SceneManager and the loop; not for game code.
#include "engine/scene/Component.h"

namespace Engine {

class ComponentLifecycle {
public:
    // Brings the component's state in line with its object's activity and its enabled flag:
    // Awake once the object is active in the hierarchy, then OnEnable or OnDisable as needed.
    static void Sync(Component* c);
    // OnDisable (if enabled was delivered), routines stopped, then OnDestroy (if awake).
    static void Retire(Component* c);
    static void Start(Component* c) {
        c->m_Started = true;
        c->Start();
    }
    static void Update(Component* c) { c->Update(); }
    static void LateUpdate(Component* c) { c->LateUpdate(); }
    static void Message(Component* c, const std::string& message, const std::string& arg) { c->OnMessage(message, arg); }
    static bool Runnable(const Component* c);   // awake, enabled, object active, not destroyed
    static bool NeedsStart(const Component* c) { return !c->m_Started; }
};

}  // namespace Engine
