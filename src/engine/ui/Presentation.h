#pragma once
// Puts the presentation layer into the frame: input (touches, then the UI's hit testing and
// events), layout (grids, anchors) after the LateUpdate tweens, drawing, and the audio clock. It
// also registers every widget and scene component of this library with the ComponentRegistry, so
// prefab documents and Instantiate know them. Install() is idempotent within a world; a world reset
// (TestEngine) drops the systems and the next Install() puts them back. A UI root installs it.
namespace Engine {

class Presentation {
public:
    static void Install();
    static bool IsInstalled();
    static void RegisterComponents();
};

}  // namespace Engine
