#include "engine/backend/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

Color32 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color32{0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : m_Width(std::clamp(width, 1, 8192)), m_Height(std::clamp(height, 1, 8192)) {
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Surface == nullptr) {
        Log::Error(std::string("SoftwareRenderer: no surface (") + SDL_GetError() + ")");
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_Surface);
    if (renderer == nullptr) {
        Log::Error(std::string("SoftwareRenderer: no renderer (") + SDL_GetError() + ")");
        return;
    }
    Attach(renderer);
}

SoftwareRenderer::~SoftwareRenderer() {
    ReleaseAll();
    if (Renderer() != nullptr) SDL_DestroyRenderer(Renderer());
    if (m_Surface != nullptr) SDL_FreeSurface(m_Surface);
}

void SoftwareRenderer::Render(const DrawList& frame) { Paint(frame); }

bool SoftwareRenderer::Screenshot(const DrawList& frame, const std::string& path) {
    if (!IsValid()) return false;
    Paint(frame);
    return SaveSurface(path);
}

bool SoftwareRenderer::SaveSurface(const std::string& path) const {
    if (m_Surface == nullptr) return false;
    SDL_RenderFlush(Renderer());
    return SavePng(m_Surface, path);
}

Color32 SoftwareRenderer::PixelAt(int x, int y) const {
    if (m_Surface == nullptr || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return Color32{0, 0, 0, 0};
    SDL_RenderFlush(Renderer());
    const auto* row = static_cast<const std::uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch;
    std::uint32_t value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    Color32 c;
    SDL_GetRGBA(value, m_Surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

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
        SDL_memcpy(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                   static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Engine
