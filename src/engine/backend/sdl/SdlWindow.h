#pragma once
// The window of the client: an SDL window with the GL render device, showing frames in step with
// the display (vsync). A frame identical to the one on show is not drawn again (an idle menu does
// not keep the GPU busy) unless the window was uncovered or resized. PumpEvents turns SDL's events into Input's
// injected touches, text and keys: the mouse is finger 0, touch-screen fingers keep their own
// numbers, and the mouse events SDL synthesises from touches are ignored.
#include <cstdint>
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
    // Frames drawn and shown so far (identical frames in a row count once).
    std::uint64_t FramesShown() const { return m_FramesShown; }

private:
    SdlWindow() = default;

    SDL_Window* m_Window = nullptr;
    bool m_VideoAcquired = false;
    bool m_Redraw = true;
    std::uint64_t m_Shown = 0;   // fingerprint of the frame on show
    std::uint64_t m_FramesShown = 0;
};

}  // namespace Engine
