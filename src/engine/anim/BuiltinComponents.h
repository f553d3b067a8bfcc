#pragma once
// Registers the engine's own serialisable components (animation, particles, tweens) with the
// ComponentRegistry. Called by the registry on first use.

namespace Engine {

void RegisterBuiltinComponents();

}  // namespace Engine
