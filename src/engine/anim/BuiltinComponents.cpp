#include "engine/anim/BuiltinComponents.h"

#include "engine/resource/ComponentRegistry.h"

namespace Engine {

void RegisterBuiltinComponents() {}

}  // namespace Engine
