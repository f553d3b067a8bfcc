#pragma once
// The end-of-animation relay of an animated effect (board/ implements it on its relay component):
// the money effect reports through it that its animation has played.
#include <functional>

namespace Velmor {

class IAnimationEndRelay {
public:
    virtual ~IAnimationEndRelay() = default;
    // Runs once the animation has reached its end (replaces an earlier callback).
    virtual void SetOnAnimationEnd(std::function<void()> callback) = 0;
};

}  // namespace Velmor
