#pragma once
// Work that finishes later, perhaps on another thread (a download, a bundle load). A routine can
// co_await a std::shared_ptr to one; it resumes in the first frame after the operation is done.
// The done flag and progress are atomic: a worker thread may set them.
#include <atomic>

namespace Engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return m_Done.load(std::memory_order_acquire); }
    float progress() const { return m_Progress.load(std::memory_order_acquire); }

    void SetProgress(float value) { m_Progress.store(value, std::memory_order_release); }
    // Marks the operation finished (progress becomes 1). Results must be written before this.
    void SetDone() {
        m_Progress.store(1.0f, std::memory_order_release);
        m_Done.store(true, std::memory_order_release);
    }

    // Called on the main thread once per frame while a routine waits for this operation, for
    // operations that advance on the main thread.
    virtual void Poll() {}

private:
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
};

}  // namespace Engine
