#pragma once
// A delayed routine: a C++20 coroutine owned by the component that starts it.
//
//   Routine Dice::ThrowRoutine() {
//       co_await WaitForSeconds(0.3f);
//       co_await NextFrame();
//       co_await OtherRoutine();          // runs nested to completion
//   }
//   StartCoroutine(ThrowRoutine());
//
// A Routine does nothing until started: StartCoroutine runs it at once up to its first wait, the
// loop resumes it when the wait is over. Move-only; destroying a Routine destroys its frame. A
// started routine is stopped (its frame destroyed, never resumed) when its owner is destroyed,
// deactivated or disabled. An exception escaping a routine is logged and ends it.
#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            std::coroutine_handle<> next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;             // the started routine this frame runs under
        std::coroutine_handle<> continuation;    // the awaiting routine when nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    Handle GetHandle() const { return m_Handle; }

    // Awaiting a routine from another one runs it nested; the awaiter resumes when it finishes.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        m_Handle.promise().task = parent.promise().task;
        m_Handle.promise().continuation = parent;
        return m_Handle;
    }
    void await_resume() const {
        if (m_Handle && m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
    }

private:
    void Destroy() {
        if (m_Handle) {
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    Handle m_Handle;
};

}  // namespace Engine
