#pragma once
// Base of the managers that are scene components. One set of statics per manager type T:
// the instance, whether the first T has run its awake hook, and whether any T has been destroyed
// (from then on Instance() yields null for the rest of the run).
//
//   class Server : public MonoSingleton<Server> { ... };
//   Server::Instance()->Connect(...);
//
// Instance() looks for a T in the loaded scenes; failing that it creates an object named after
// the type (T::TypeName() when T declares one, else the class name without namespaces) with a T
// on it, and keeps it across scene loads. The statics are reset with the world (TestEngine).
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/ResetRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Velmor {

namespace SingletonDetail {
// The unqualified class name of T, from its type information.
inline std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace SingletonDetail

template <typename T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() {
        RegisterReset();
        if (m_bApplicationQuitting) return nullptr;
        if (!m_Instance) m_Instance = Engine::SceneManager::FindObjectOfType<T>();
        if (!m_Instance) {
            Engine::GameObject* object = Engine::GameObject::Create(TypeNameOf());
            T* created = object->AddComponent<T>();
            if (!m_Instance) m_Instance = created;  // its awake hook may already have asked
            Engine::SceneManager::DontDestroyOnLoad(object);
        }
        return m_Instance.Get();
    }

    // The name of the object Instance() creates.
    static std::string TypeNameOf() {
        if constexpr (requires { T::TypeName(); })
            return std::string(T::TypeName());
        else
            return SingletonDetail::ClassName(typeid(T));
    }

    // Whether the statics say a T has been awake / destroyed (tests and diagnostics).
    static bool IsAwakeFlag() { return m_bIsAwake; }
    static bool IsQuitting() { return m_bApplicationQuitting; }

    virtual void SingletonOnAwake() {}
    virtual void SingletonOnStart() {}
    virtual void SingletonOnDestroy() {}
    virtual void SingletonOnUpdate() {}
    virtual void Init() {}

protected:
    void Awake() override {
        RegisterReset();
        if (!m_bIsAwake) {
            SingletonOnAwake();
            m_bIsAwake = true;
        }
    }
    void Start() override { SingletonOnStart(); }
    void Update() override { SingletonOnUpdate(); }
    void OnDestroy() override {
        m_bApplicationQuitting = true;
        SingletonOnDestroy();
    }

private:
    static void RegisterReset() {
        if (m_bResetRegistered) return;
        m_bResetRegistered = true;
        Engine::ResetRegistry::Add([] {
            m_Instance.Reset();
            m_bIsAwake = false;
            m_bApplicationQuitting = false;
        });
    }

    static inline Engine::Ref<T> m_Instance;  // weak: reads empty once destroyed
    static inline bool m_bIsAwake = false;
    static inline bool m_bApplicationQuitting = false;
    static inline bool m_bResetRegistered = false;
};

}  // namespace Velmor
