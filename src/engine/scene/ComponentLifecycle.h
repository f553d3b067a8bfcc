#pragma once
// Engine-internal: delivers a component's lifecycle steps exactly once each, in order, and keeps
// OnEnable/OnDisable paired. Used by GameObject, SceneManager and the loop; not for game code.
#include "engine/scene/Component.h"

#include <exception>
#include <memory>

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
        Guarded(c, "Start", [c] { c->Start(); });
    }
    static void Update(Component* c) { Guarded(c, "Update", [c] { c->Update(); }); }
    static void LateUpdate(Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); }
    static void Message(Component* c, const std::string& message, const std::string& arg) {
        Guarded(c, "OnMessage", [&] { c->OnMessage(message, arg); });
    }

    // Runs one lifecycle step; an exception escaping it is logged with the object's name and the
    // step, and the frame goes on (one faulty component must not stop the loop).
    template <typename F>
    static void Guarded(Component* c, const char* step, F&& call) {
        std::shared_ptr<bool> alive = c->AliveFlag();
        try {
            call();
        } catch (...) {
            Report(*alive ? c : nullptr, step, std::current_exception());
        }
    }
    static void Report(const Component* c, const char* step, std::exception_ptr error);
    static bool Runnable(const Component* c);   // awake, enabled, object active, not destroyed
    static bool NeedsStart(const Component* c) { return !c->m_Started; }
};

}  // namespace Engine
