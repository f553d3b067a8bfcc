#pragma once
// The part of the SDL back end shared by the window and the software renderer: pictures, fonts,
// a cache of rendered text lines, and the painting of a draw list onto an SDL_Renderer with
// SDL_RenderGeometry. Subclasses own the renderer and its target.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/render/IRenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

class SdlRenderDevice : public IRenderDevice {
public:
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureInfo LoadTexture(const void* data, std::size_t size) override;
    TextureInfo CreateTexture(int width, int height, const Color32* pixels) override;
    void DestroyTexture(std::uint32_t id) override;
    float MeasureText(const FontStyle& font, std::string_view text) override;
    float LineHeight(const FontStyle& font) override;

    // Loads a picture file (PNG, JPEG) as a texture.
    TextureInfo LoadTextureFile(const std::string& path);
    SdlFontCache& Fonts() { return m_Fonts; }

    // Paints a frame onto the renderer's target (no present).
    void Paint(const DrawList& frame);
    // Number of rendered text lines kept for reuse.
    std::size_t CachedTextCount() const { return m_TextCache.size(); }

    // Writes a surface as a PNG file.
    static bool SavePng(SDL_Surface* surface, const std::string& path);

protected:
    SdlRenderDevice();
    // Gives the device its renderer (not owned) once the subclass has made it.
    void Attach(SDL_Renderer* renderer);
    // Destroys every texture; subclasses call it before destroying their renderer.
    void ReleaseAll();
    SDL_Renderer* Renderer() const { return m_Renderer; }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0;
        int height = 0;
        int outlineWidth = 0;
        int outlineHeight = 0;
        std::uint64_t lastUsed = 0;
    };

    TextureInfo AddTexture(SDL_Texture* texture);
    const TextEntry* TextFor(const DrawText& text);
    void DrawTextCommand(const DrawText& text);
    void TrimTextCache();

    SDL_Renderer* m_Renderer = nullptr;
    SdlFontCache m_Fonts;
    std::uint32_t m_NextId = 1;
    std::unordered_map<std::uint32_t, SDL_Texture*> m_Textures;
    std::unordered_map<std::string, TextEntry> m_TextCache;
    std::uint64_t m_PaintCount = 0;
    bool m_CoreAcquired = false;
};

}  // namespace Engine
