#pragma once
// A routine wait for an animation: resumes in the first frame the player no longer plays the
// clip (any clip when none is named), or at once if it is not playing. A destroyed player ends
// the wait.
//   co_await WaitForAnimation(anim, "Throw");
#include "engine/anim/Animation.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {

struct WaitForAnimation : WaitWhile {
    explicit WaitForAnimation(Animation* animation, std::string clip = {})
        : WaitWhile([player = Ref<Animation>(animation), name = std::move(clip)] {
              Animation* a = player.Get();
              if (a == nullptr) return false;
              return name.empty() ? a->isPlaying() : a->IsPlaying(name);
          }) {}
};

}  // namespace Engine
