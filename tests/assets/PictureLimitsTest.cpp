// Pictures from bundles and downloads are measured by their header before anything is decoded: a
// small file that claims 20000 x 20000 pixels is refused instead of taking gigabytes.
#include "assets/Picture.h"
#include "engine/log/Log.h"
#include "engine/render/PictureHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Engine::PictureHeader;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Be32(Bytes& b, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG signature and IHDR claiming the size; the rest of the file does not matter to the check.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    Be32(b, width);
    Be32(b, height);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    b.resize(243 * 1024, 0);
    return b;
}

Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x11, 0x08};
    b.insert(b.end(), {static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                       static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 3});
    b.resize(64, 0);
    return b;
}

}  // namespace

TEST(PictureLimits, HeadersAreReadAndBoundedBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
        std::uint32_t width;
        std::uint32_t height;
    };
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x00, 0x20, 0x00};
    Bytes bmp(26, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    bmp[18] = 0x10;                                             // width 16
    bmp[22] = 0xF8, bmp[23] = 0xFF, bmp[24] = 0xFF, bmp[25] = 0xFF;   // height -8: top-down
    const Case cases[] = {
        {"a normal PNG", PngClaiming(512, 1024), true, 512, 1024},
        {"a 20000 x 20000 PNG", PngClaiming(20000, 20000), false, 20000, 20000},
        {"one side too long", PngClaiming(9000, 10), false, 9000, 10},
        {"too many pixels in all", PngClaiming(8000, 8000), false, 8000, 8000},
        {"an empty PNG", PngClaiming(0, 7), false, 0, 7},
        {"a JPEG", JpegClaiming(640, 480), true, 640, 480},
        {"a huge JPEG", JpegClaiming(60000, 60000), false, 60000, 60000},
        {"a GIF", gif, true, 64, 32},
        {"a top-down BMP", bmp, true, 16, 8},
        {"no picture at all", Bytes{'<', 'h', 't', 'm', 'l', '>'}, false, 0, 0},
        {"a PNG cut short", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = PictureHeader::Read(c.bytes.data(), c.bytes.size());
        if (c.width != 0 || c.height != 0) {
            ASSERT_TRUE(read);
            EXPECT_EQ(read->width, c.width);
            EXPECT_EQ(read->height, c.height);
        }
        std::string why;
        EXPECT_EQ(PictureHeader::Check(c.bytes.data(), c.bytes.size(), &why).has_value(), c.accepted) << why;
        if (!c.accepted) {
            EXPECT_FALSE(why.empty());
        }
    }
}

// What a hostile bundle's UI picture comes to: refused as a picture, and said so in the log.
TEST(PictureLimits, AnOversizedBundlePictureIsRefused) {
    Engine::LogCapture log;
    EXPECT_EQ(Velmor::Picture::FromBytes(PngClaiming(20000, 20000), "UI/Huge"), nullptr);
    EXPECT_TRUE(log.Contains("20000x20000 pixels, larger than allowed"));
    EXPECT_NE(Velmor::Picture::FromBytes(PngClaiming(64, 64), "UI/Small"), nullptr);
}
