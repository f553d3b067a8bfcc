#pragma once
// Names one started routine: whether it still runs, and a way to stop it.
#include <memory>

namespace Engine {

struct RoutineTask;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : m_Task(std::move(task)) {}

    // True until the routine finishes or is stopped.
    bool IsRunning() const;
    // Stops the routine (no-op when it already ended). Safe from inside the routine itself.
    void Stop();

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.m_Task.owner_before(b.m_Task) && !b.m_Task.owner_before(a.m_Task);
    }

private:
    std::weak_ptr<RoutineTask> m_Task;
};

}  // namespace Engine
