#pragma once
// Players that start during a frame must not count that frame's step (its time had already passed
// when they started); started between frames, the next frame's step counts in full. This keeps a
// 0.5 s tween begun anywhere finishing exactly 0.5 s of game time later.
#include "engine/time/Loop.h"
#include "engine/time/Time.h"

#include <cstdint>

namespace Engine {

class FrameStart {
public:
    void Mark() { m_Frame = Loop::InFrame() ? Time::frameCount() : -1; }
    // The step to count this frame.
    std::int64_t Step(bool unscaled = false) const {
        if (Time::frameCount() == m_Frame) return 0;
        return unscaled ? Time::unscaledDeltaTimeUs() : Time::deltaTimeUs();
    }

private:
    std::int64_t m_Frame = -1;
};

}  // namespace Engine
