#pragma once
// The size a picture says it has, read from its header alone (PNG, JPEG, GIF, BMP) before anything
// is decoded: a small download can claim 20000 x 20000 pixels and would take gigabytes to decode.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

struct PictureHeader {
    enum class Format { Png, Jpeg, Gif, Bmp };
    Format format = Format::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // Largest picture decoded: each side, and in all (16 M pixels is 64 MB of RGBA).
    static constexpr std::uint32_t MAX_SIDE = 8192;
    static constexpr std::uint64_t MAX_PIXELS = 4096ull * 4096ull;

    // None when the bytes start with no header of a known kind or it is cut short.
    static std::optional<PictureHeader> Read(const void* data, std::size_t size);
    // The header when the picture may be decoded; none (the reason in `why`) when it is unknown,
    // empty, or larger than the bounds above.
    static std::optional<PictureHeader> Check(const void* data, std::size_t size, std::string* why = nullptr);
};

}  // namespace Engine
