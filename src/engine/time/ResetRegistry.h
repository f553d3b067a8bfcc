#pragma once
// Hooks that put process-wide state (singletons' statics, caches) back to its starting point.
// TestEngine runs them all when it resets the world; code registers its hook on first use.
#include <functional>

namespace Engine {

class ResetRegistry {
public:
    static void Add(std::function<void()> hook);
    static void RunAll();
};

}  // namespace Engine
