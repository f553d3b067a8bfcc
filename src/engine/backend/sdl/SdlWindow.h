#pragma once
// The window of the client: an SDL window with an accelerated renderer (a software one when no
// accelerated driver is there), showing every frame. PumpEvents turns SDL's events into Input's
// injected touches, text and keys: the mouse is finger 0, touch-screen fingers keep their own
// numbers, and the mouse events SDL synthesises from touches are ignored.
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderDevice.h"

struct SDL_Window;

namespace Engine {

class SdlWindow : public SdlRenderDevice {
public:
    // nullptr (logged) when no window opens (no display).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    ~SdlWindow() override;

    int Width() const override;
    int Height() const override;
    bool WantsFrames() const override { return true; }
    void Render(const DrawList& frame) override;
    bool Screenshot(const DrawList& frame, const std::string& path) override;

    // Handles pending events; false once the window was asked to close.
    bool PumpEvents();

private:
    SdlWindow() = default;

    SDL_Window* m_Window = nullptr;
    bool m_VideoAcquired = false;
};

}  // namespace Engine
