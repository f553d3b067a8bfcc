#pragma once
// Reference-counted start and stop of the SDL libraries the back end uses, so a window, a software
// renderer and a mixer can come and go in any order. Video is started only by the window.
namespace Engine {

class SdlLibrary {
public:
    // SDL core (no subsystems), SDL2_ttf and SDL2_image. False when one fails (logged).
    static bool AcquireCore();
    static void ReleaseCore();
    // The video and events subsystems (only a window needs them).
    static bool AcquireVideo();
    static void ReleaseVideo();
    // The audio subsystem.
    static bool AcquireAudio();
    static void ReleaseAudio();
};

}  // namespace Engine
