#pragma once
// The render device shared by the window and the headless renderer: OpenGL ES 3.0 (core GL 3.3
// where ES is not offered) on an SDL window's context, functions loaded with libepoxy. A frame is
// drawn into a multisampled frame buffer of the output's size (4× when the driver has it): scene
// passes with a 24-bit depth buffer, back-face culling, a directional light plus ambient, opaque
// meshes before blended ones; the widget kit's triangles and text lines over them in order, with
// clipping. The frame is then resolved into a plain frame buffer that the window shows and that
// screenshots read back. Pictures, fonts and a cache of rendered text lines live here too.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/render/IRenderDevice.h"

struct SDL_Window;
struct SDL_Surface;

namespace Engine {

class GlPrograms;

class GlRenderDevice : public IRenderDevice {
public:
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // Whether the context and its frame buffers came up.
    bool IsValid() const { return m_Ready; }

    TextureInfo LoadTexture(const void* data, std::size_t size) override;
    TextureInfo CreateTexture(int width, int height, const Color32* pixels) override;
    void DestroyTexture(std::uint32_t id) override;
    float MeasureText(const FontStyle& font, std::string_view text) override;
    float LineHeight(const FontStyle& font) override;
    bool Screenshot(const DrawList& frame, const std::string& path) override;

    // Loads a picture file (PNG, JPEG) as a texture.
    TextureInfo LoadTextureFile(const std::string& path);
    SdlFontCache& Fonts() { return m_Fonts; }

    // Draws a frame into the device's frame buffer (nothing is shown).
    void Paint(const DrawList& frame);
    // Waits until everything asked of the GPU is drawn (benchmarks time whole frames).
    void Finish();
    // What was painted last: one pixel, or the whole picture as a PNG file.
    Color32 PixelAt(int x, int y) const;
    bool SaveFrame(const std::string& path) const;
    // Number of rendered text lines kept for reuse.
    std::size_t CachedTextCount() const { return m_TextCache.size(); }
    // Samples per pixel of the frame buffer (1: no multisampling).
    int Samples() const { return m_Samples; }
    // The GL version and renderer, as the driver names them.
    const std::string& Description() const { return m_Description; }

    // Writes width × height RGBA pixels (rows top to bottom) as a PNG file.
    static bool SavePng(int width, int height, const Color32* pixels, const std::string& path);

protected:
    GlRenderDevice();
    // Creates the context on a window made with SDL_WINDOW_OPENGL (not owned) and the device's
    // GL objects; false (logged) when no context comes up.
    bool Attach(SDL_Window* window);
    // Frees every GL object and the context; subclasses call it before destroying their window.
    void Release();
    // Copies what was painted last to the window and swaps its buffers.
    void Present();
    SDL_Window* Window() const { return m_Window; }

private:
    struct Texture {
        unsigned int name = 0;
        int width = 0;
        int height = 0;
    };
    struct TextEntry {
        Texture texture;
        Texture outline;
        std::uint64_t lastUsed = 0;
    };
    struct Batch;

    void MakeCurrent() const;
    bool EnsureTargets(int width, int height);
    void FreeTargets();
    // Pictures are sampled smoothly (linear); text lines texel for texel.
    Texture Upload(int width, int height, const void* rgba, bool smooth = true);
    Texture UploadSurface(SDL_Surface* surface, bool smooth = true);
    TextureInfo AddTexture(Texture texture);
    unsigned int TextureName(std::uint32_t id) const;
    const TextEntry* TextFor(const DrawText& text);
    void TrimTextCache();
    void Prepare(const DrawList& frame, Batch& batch);
    void DrawScene(const DrawList& frame, const Batch& batch, int pass);
    void ReadPixels(std::vector<Color32>& out) const;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Ready = false;
    bool m_CoreAcquired = false;
    bool m_ErrorLogged = false;
    std::string m_Description;
    std::unique_ptr<GlPrograms> m_Programs;
    std::unique_ptr<Batch> m_Batch;

    // Frame buffers: the multisampled one drawn into and the plain one it resolves to.
    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
    int m_Samples = 1;
    unsigned int m_DrawFbo = 0;
    unsigned int m_DrawColor = 0;
    unsigned int m_DrawDepth = 0;
    unsigned int m_ResolveFbo = 0;
    unsigned int m_ResolveColor = 0;
    unsigned int m_ResolveDepth = 0;   // for the models among the widgets, drawn after the resolve

    SdlFontCache m_Fonts;
    Texture m_White;
    std::uint32_t m_NextId = 1;
    std::unordered_map<std::uint32_t, Texture> m_Textures;
    std::unordered_map<std::string, TextEntry> m_TextCache;
    std::uint64_t m_PaintCount = 0;
};

}  // namespace Engine
