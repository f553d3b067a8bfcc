/*
 * Stands in for a drawing device by keeping only numbers: a size, a table of texture sizes by id,
 * and text widths worked out from byte patterns. Both ways of making a texture draw from one
 * counter, so an id is not handed out again after its texture is destroyed.
 */
#include "engine/render/NullRenderDevice.h"

#include <cstring>

#include "engine/log/Log.h"

namespace Engine {

void NullRenderDevice::SetSize(int width, int height) {
    m_Width = width > 0 ? width : 1;
    m_Height = height > 0 ? height : 1;
}

bool NullRenderDevice::ReadPngSize(const void* data, std::size_t size, int& width, int& height) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const auto* bytes = static_cast<const unsigned char*>(data);
    // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. On failure the outputs stay untouched.
    if (bytes == nullptr || size < 24 || std::memcmp(bytes, SIGNATURE, 8) != 0) return false;
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        // Bytes are widened before the shift so a high first byte cannot land in an int's sign
        // bit; 00 00 05 00 gives 1280.
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

TextureInfo NullRenderDevice::LoadTexture(const void* data, std::size_t size) {
    int w = 0;
    int h = 0;
    if (!ReadPngSize(data, size, w, h)) {
        Log::Warning("Texture: bytes are not a PNG picture");
        return {};
    }
    TextureInfo info{m_NextId++, w, h};
    m_Textures[info.id] = info;
    return info;
}

TextureInfo NullRenderDevice::CreateTexture(int width, int height, const Color32*) {
    if (width <= 0 || height <= 0) return {};
    TextureInfo info{m_NextId++, width, height};
    m_Textures[info.id] = info;
    return info;
}

void NullRenderDevice::DestroyTexture(std::uint32_t id) { m_Textures.erase(id); }

float NullRenderDevice::MeasureText(const FontStyle& font, std::string_view text) {
    // Half an em for a one-byte character, a full em for wider ones (Hangul, CJK).
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of a UTF-8 character. The length is at least 1, so
        // malformed text still ends the loop. At size 20, one ASCII letter and one Hangul syllable
        // measure 10 + 20 = 30.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        width += static_cast<float>(font.size) * (len == 1 ? 0.5f : 1.0f);
        i += len;
    }
    return width;
}

float NullRenderDevice::LineHeight(const FontStyle& font) { return static_cast<float>(font.size) * 1.2f; }

}  // namespace Engine
