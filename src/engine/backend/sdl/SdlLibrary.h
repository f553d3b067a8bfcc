#pragma once
// Reference-counted start and stop of the SDL libraries the back end uses, so a window, a software
// device and a mixer can come and go in any order. Video is started by the window (the platform's
// driver) and by the headless device (SDL's "offscreen" driver, which draws with EGL and needs no
// display); the first to start it chooses the driver.
#include <string>

namespace Engine {

class SdlLibrary {
public:
    // SDL core (no subsystems), SDL2_ttf and SDL2_image. False when one fails (logged).
    static bool AcquireCore();
    static void ReleaseCore();
    // The video and events subsystems, on `driver` (nullptr: SDL's choice) when not started yet.
    static bool AcquireVideo(const char* driver = nullptr);
    // The video driver in use ("x11", "wayland", "offscreen", ...); empty when video is not started.
    static const char* VideoDriver();
    // Whether a driver shows nothing on a screen (SDL falls back to these without a display).
    static bool IsInvisibleDriver(const char* driver);
    static void ReleaseVideo();
    // The audio subsystem; false with SDL's reason when it does not start (not logged: the mixer
    // says it once). alsa-lib's messages go to the log at debug level, never straight to stderr.
    static bool AcquireAudio(std::string& reason);
    static void ReleaseAudio();
};

}  // namespace Engine
