#include "engine/time/ResetRegistry.h"

#include <vector>

namespace Engine {
namespace {

std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void ResetRegistry::Add(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void ResetRegistry::RunAll() {
    // A hook may register another (first use inside a reset): index, do not iterate.
    for (size_t i = 0; i < Hooks().size(); ++i) {
        auto hook = Hooks()[i];
        hook();
    }
}

}  // namespace Engine
