#pragma once
// The headless device: the GL render device on SDL's "offscreen" video driver, which gives an EGL
// context on Mesa's software rasteriser (llvmpipe) with no display. Frames are drawn only when
// asked (a screenshot, a test, a benchmark) and read back from the frame buffer; pictures and
// fonts work all the same, so layouts measure real text.
#include <string>
#include <vector>

#include "engine/backend/sdl/GlRenderDevice.h"

namespace Engine {

// The pixels of a picture read back from a file, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const;
    explicit operator bool() const { return width > 0 && height > 0; }
};

class SoftwareRenderer : public GlRenderDevice {
public:
    SoftwareRenderer(int width = 1280, int height = 720);
    ~SoftwareRenderer() override;

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    // Draws every frame handed to Render when set (a benchmark, a recording); off by default.
    void SetWantsFrames(bool wants) { m_WantsFrames = wants; }
    bool WantsFrames() const override { return m_WantsFrames; }
    void Render(const DrawList& frame) override;

    // Writes what was painted last as a PNG.
    bool SaveSurface(const std::string& path) const { return SaveFrame(path); }

    // Reads a PNG (or any picture SDL2_image knows) into memory; empty on failure.
    static PixelImage LoadImage(const std::string& path);

private:
    int m_Width;
    int m_Height;
    bool m_WantsFrames = false;
    bool m_VideoAcquired = false;
    SDL_Window* m_Surface = nullptr;
};

}  // namespace Engine
