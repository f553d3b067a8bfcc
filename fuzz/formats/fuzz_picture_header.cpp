// Picture headers of downloaded pictures (PNG, JPEG, GIF, BMP): read before any decoding; an
// accepted picture is always within the size bounds.
#include <cstddef>
#include <cstdint>

#include "engine/render/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::PictureHeader;
    (void)PictureHeader::Read(data, size);
    if (auto header = PictureHeader::Check(data, size)) {
        if (header->width == 0 || header->height == 0 || header->width > PictureHeader::MAX_SIDE ||
            header->height > PictureHeader::MAX_SIDE ||
            std::uint64_t{header->width} * header->height > PictureHeader::MAX_PIXELS)
            __builtin_trap();
    }
    return 0;
}
