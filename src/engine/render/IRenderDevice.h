#pragma once
// What the presentation layer needs of a graphics device: an output size, pictures, text
// measurement and the playing of a frame's draw list. The SDL back end implements it (window or
// software surface); NullRenderDevice stands in when nothing is drawn at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"

namespace Engine {

// A picture known to a device. id 0 is "no picture".
struct TextureInfo {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;

    explicit operator bool() const { return id != 0; }
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // Size of the output in screen pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // A picture from encoded bytes (PNG, JPEG); an empty result when the bytes are no picture.
    virtual TextureInfo LoadTexture(const void* data, std::size_t size) = 0;
    // A picture from width × height RGBA pixels, rows top to bottom.
    virtual TextureInfo CreateTexture(int width, int height, const Color32* pixels) = 0;
    virtual void DestroyTexture(std::uint32_t id) = 0;

    // Width of one line of UTF-8 text and the distance between lines, in pixels of the style's size.
    virtual float MeasureText(const FontStyle& font, std::string_view text) = 0;
    virtual float LineHeight(const FontStyle& font) = 0;

    // Whether frames are shown continuously (a window); a headless device draws only on request.
    virtual bool WantsFrames() const = 0;
    // Paints a frame and shows it.
    virtual void Render(const DrawList& frame) = 0;
    // Paints a frame and writes it as a PNG file; false when the device cannot or the file fails.
    virtual bool Screenshot(const DrawList& frame, const std::string& path) = 0;
};

}  // namespace Engine
