/*
 * Sets up a hidden SDL window as the carrier of a GL context, passes frames to the base class for
 * painting, and reads picture files into memory. The constructor takes video, then the window,
 * then attaches the context, stopping at the first step that fails; the destructor undoes whatever
 * was reached.
 */
#include "engine/backend/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/log/Log.h"

namespace Engine {

Color32 PixelImage::At(int x, int y) const {
    // A point outside the picture gives transparent black, so an empty image can be sampled too.
    // In a picture 4 wide, (1, 2) reads pixel 2 * 4 + 1 = 9.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color32{0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : m_Width(std::clamp(width, 1, 8192)), m_Height(std::clamp(height, 1, 8192)) {
    // The same pictures on every machine: Mesa's software rasteriser even where a GPU is present
    // (unless the environment says otherwise).
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    m_VideoAcquired = SdlLibrary::AcquireVideo("offscreen");
    if (!m_VideoAcquired) return;
    // The window only carries the context: frames are drawn into the device's own frame buffer.
    m_Surface = SDL_CreateWindow("Velmor (headless)", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_Surface == nullptr) {
        Log::Error(std::string("SoftwareRenderer: no GL surface (") + SDL_GetError() + ")");
        return;
    }
    Attach(m_Surface);
}

SoftwareRenderer::~SoftwareRenderer() {
    // The GL side is released while its window still exists, and video is given up last.
    Release();
    if (m_Surface != nullptr) SDL_DestroyWindow(m_Surface);
    if (m_VideoAcquired) SdlLibrary::ReleaseVideo();
}

void SoftwareRenderer::Render(const DrawList& frame) { Paint(frame); }

PixelImage SoftwareRenderer::LoadImage(const std::string& path) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may include padding: a row 3 pixels
        // wide holds 12 bytes of pixels but may take up more.
        SDL_memcpy(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                   static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Engine
