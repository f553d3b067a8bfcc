/*
 * Steps the engine until the condition holds; the condition is tested before the deadline, so a
 * zero timeout still succeeds when it already holds.
 */
#include "support/PumpFrames.h"

#include <thread>

namespace VelmorTest {

bool PumpFrames(Engine::TestEngine& engine, const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace VelmorTest
