/*
 * Recognises a picture by its leading bytes and picks the width and height out at the place its
 * format keeps them, without decoding pixels. Read reports whatever the header claims, even zero
 * or huge sizes; Check calls Read and then applies the limits, so it is the one to call before
 * decoding.
 */
#include "engine/render/PictureHeader.h"

#include <cstring>

namespace Engine {
namespace {

// PNG and JPEG store the high byte first, GIF and BMP the low byte first: 01 02 is 258 for Be16
// and 513 for Le16.
std::uint32_t Be16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const unsigned char* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const unsigned char* p) { return (std::uint32_t{p[1]} << 8) | p[0]; }
std::uint32_t Le32(const unsigned char* p) { return (Le16(p + 2) << 16) | Le16(p); }

std::optional<PictureHeader> Make(PictureHeader::Format format, std::uint32_t width, std::uint32_t height) {
    PictureHeader header;
    header.format = format;
    header.width = width;
    header.height = height;
    return header;
}

// The first start-of-frame marker gives the size; markers before it are skipped by their length.
std::optional<PictureHeader> ReadJpeg(const unsigned char* b, std::size_t size) {
    // Starts after the two-byte start-of-image marker that Read has already matched.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) return std::nullopt;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them; reading one would take the next
        // marker's bytes for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::uint32_t length = Be16(b + at + 2);
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the frame range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // After marker and length come one precision byte, the height at +5 and the width at
            // +7, so nine bytes are needed.
            if (at + 9 > size) return std::nullopt;
            return Make(PictureHeader::Format::Jpeg, Be16(b + at + 7), Be16(b + at + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // no frame before the data
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    if (b == nullptr) return std::nullopt;
    static const unsigned char PNG[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 24 && std::memcmp(b, PNG, 8) == 0) {
        if (std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
        return Make(Format::Png, Be32(b + 16), Be32(b + 20));
    }
    if (size >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ReadJpeg(b, size);
    if (size >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return Make(Format::Gif, Le16(b + 6), Le16(b + 8));
    if (size >= 26 && b[0] == 'B' && b[1] == 'M') {
        // The info header's own size tells its layout: 12 is the old form with 16-bit sides,
        // others are read as signed 32-bit sides.
        const std::uint32_t infoSize = Le32(b + 14);
        if (infoSize == 12) return Make(Format::Bmp, Le16(b + 18), Le16(b + 20));
        const auto width = static_cast<std::int32_t>(Le32(b + 18));
        const auto height = static_cast<std::int32_t>(Le32(b + 22));
        // A negative height is a top-down picture; the size is its magnitude.
        const auto magnitude = [](std::int32_t v) { return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v); };
        return Make(Format::Bmp, magnitude(width), magnitude(height));
    }
    return std::nullopt;
}

std::optional<PictureHeader> PictureHeader::Check(const void* data, std::size_t size, std::string* why) {
    const auto header = Read(data, size);
    const auto refuse = [&](std::string reason) -> std::optional<PictureHeader> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    if (!header) return refuse("not a PNG, JPEG, GIF or BMP picture");
    const std::string dims = std::to_string(header->width) + "x" + std::to_string(header->height);
    if (header->width == 0 || header->height == 0) return refuse("an empty picture (" + dims + ")");
    // Both bounds matter: 8192 x 8192 passes the side limit but has four times the pixels allowed,
    // while 8192 x 2048 just fits.
    if (header->width > MAX_SIDE || header->height > MAX_SIDE ||
        std::uint64_t{header->width} * header->height > MAX_PIXELS)
        return refuse("a picture of " + dims + " pixels, larger than allowed");
    return header;
}

}  // namespace Engine
