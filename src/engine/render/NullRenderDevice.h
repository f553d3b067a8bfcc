#pragma once
// The device used when nothing is drawn: it still knows the size of PNG pictures (read from their
// header) and measures text with fixed advances, so layouts and natural sizes work without SDL.
#include <unordered_map>

#include "engine/render/IRenderDevice.h"

namespace Engine {

class NullRenderDevice : public IRenderDevice {
public:
    NullRenderDevice(int width = 1280, int height = 720) : m_Width(width), m_Height(height) {}

    void SetSize(int width, int height);

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    TextureInfo LoadTexture(const void* data, std::size_t size) override;
    TextureInfo CreateTexture(int width, int height, const Color32* pixels) override;
    void DestroyTexture(std::uint32_t id) override;
    float MeasureText(const FontStyle& font, std::string_view text) override;
    float LineHeight(const FontStyle& font) override;
    bool WantsFrames() const override { return false; }
    void Render(const DrawList&) override {}
    bool Screenshot(const DrawList&, const std::string&) override { return false; }

    // Width and height from a PNG header; false when the bytes are not a PNG.
    static bool ReadPngSize(const void* data, std::size_t size, int& width, int& height);

private:
    int m_Width;
    int m_Height;
    std::uint32_t m_NextId = 1;
    std::unordered_map<std::uint32_t, TextureInfo> m_Textures;
};

}  // namespace Engine
