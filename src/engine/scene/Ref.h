#pragma once
// A weak reference to a scene object: reads as empty once the target is destroyed.
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

namespace RefDetail {
[[noreturn]] void DereferencedEmpty();
}

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            m_Target = target;
            m_Alive = static_cast<const Object*>(target)->AliveFlag();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Target(other.m_Target), m_Alive(other.m_Alive) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return (m_Alive && *m_Alive) ? m_Target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Dereferencing an empty Ref is a bug: it stops the program with a message (also in release
    // builds), rather than touching freed memory.
    T* operator->() const {
        T* p = Get();
        if (p == nullptr) RefDetail::DereferencedEmpty();
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        m_Target = nullptr;
        m_Alive.reset();
    }

    // Two refs are equal when they name the same live object, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <typename U> friend class Ref;

    T* m_Target = nullptr;
    std::shared_ptr<bool> m_Alive;
};

}  // namespace Engine
