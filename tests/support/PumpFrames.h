#pragma once
// Runs frames of a TestEngine until a condition holds, for tests whose other side runs in real
// time (a TLS connection on loopback): one frame, then a short sleep, bounded in real time.
#include <chrono>
#include <functional>

#include "engine/time/TestEngine.h"

namespace VelmorTest {

// True once `done` holds (checked before each frame); false when `timeout` of real time passed.
bool PumpFrames(Engine::TestEngine& engine, const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace VelmorTest
