#pragma once
// The window of the client: an SDL window with the GL render device, showing every frame in step
// with the display (vsync). PumpEvents turns SDL's events into Input's
// injected touches, text and keys: the mouse is finger 0, touch-screen fingers keep their own
// numbers, and the mouse events SDL synthesises from touches are ignored.
#include <memory>
#include <string>

#include "engine/backend/sdl/GlRenderDevice.h"

struct SDL_Window;

namespace Engine {

class SdlWindow : public GlRenderDevice {
public:
    // nullptr (logged) when no window or no GL context opens (no display).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    // The video driver the window runs on (see SdlLibrary::IsInvisibleDriver).
    static const char* Driver();
    ~SdlWindow() override;

    int Width() const override;
    int Height() const override;
    bool WantsFrames() const override { return true; }
    void Render(const DrawList& frame) override;

    // Handles pending events; false once the window was asked to close.
    bool PumpEvents();

private:
    SdlWindow() = default;

    SDL_Window* m_Window = nullptr;
    bool m_VideoAcquired = false;
};

}  // namespace Engine
