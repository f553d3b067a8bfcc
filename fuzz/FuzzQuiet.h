#pragma once
// Fuzz targets run millions of inputs: the log lines they cause are part of what runs, but none
// is written (no line per input), so the fuzzer's own report is what the console shows.
#include "engine/log/Log.h"

namespace VelmorFuzz {

inline void QuietLog() {
    static const bool quiet = [] {
        Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
}

}  // namespace VelmorFuzz
