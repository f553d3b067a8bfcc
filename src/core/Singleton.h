#pragma once
// Base of the managers that are plain objects: Instance() creates the one T on first use and
// answers a reference — it is never empty, so callers check nothing (only MonoSingleton lookups,
// which can find a destroyed manager, answer a pointer to check).
//
//   class RoomManager : public Singleton<RoomManager> { ... };
//   RoomManager::Instance().Parse(list);
//
// The instance is dropped by a world reset (TestEngine), so each test starts with a fresh one.
#include "engine/time/ResetRegistry.h"

#include <memory>

namespace Velmor {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!m_Instance) {
            RegisterReset();
            m_Instance.reset(new T());
        }
        return *m_Instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static void RegisterReset() {
        if (m_bResetRegistered) return;
        m_bResetRegistered = true;
        Engine::ResetRegistry::Add([] { m_Instance.reset(); });
    }

    static inline std::unique_ptr<T> m_Instance;
    static inline bool m_bResetRegistered = false;
};

}  // namespace Velmor
