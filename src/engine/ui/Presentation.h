#pragma once
// Puts the presentation layer into the frame: input (touches, then the UI's hit testing and
// events), layout (grids, anchors) after the LateUpdate tweens, drawing, and the audio clock. It
// also registers every widget and scene component of this library with the ComponentRegistry, so
// prefab documents and Instantiate know them. Install() is idempotent within a world; a world reset
// (TestEngine) drops the systems and the next Install() puts them back. A UI root installs it.
#include <functional>

namespace Engine {

class Presentation {
public:
    static void Install();
    // A source of input events run at the start of every frame, before touches are read (the SDL
    // window's PumpEvents); when it returns false the loop is asked to quit.
    static void SetEventPump(std::function<bool()> pump);
    static bool IsInstalled();
    static void RegisterComponents();
};

}  // namespace Engine
