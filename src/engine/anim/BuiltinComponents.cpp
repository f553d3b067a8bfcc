/*
 * Ties each built-in component type to its registry name, one Register call per type; the
 * component headers are included because the template needs complete types.
 */
#include "engine/anim/BuiltinComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenMove.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/resource/ComponentRegistry.h"

namespace Engine {

void RegisterBuiltinComponents() {
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<TweenPosition>("TweenPosition");
    ComponentRegistry::Register<TweenScale>("TweenScale");
    // TweenMove writes only enabled = false and reads nothing, so serialisation carries no move.
    ComponentRegistry::Register<TweenMove>("TweenMove");
}

}  // namespace Engine
