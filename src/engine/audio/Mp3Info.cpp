/*
 * Finds the first believable frame, then takes the frame count from its Xing/Info tag or, failing
 * that, by stepping from header to header. The count times the samples per frame, less delay and
 * padding, gives the length in samples and, over the sample rate, in seconds. Both the search and
 * the walk rely on the frame length that ParseHeader computes.
 */
#include "engine/audio/Mp3Info.h"

#include <cstring>

namespace Engine {

namespace {

struct FrameHeader {
    int version = 0;          // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
    int layer = 0;            // 1, 2, 3
    int bitrate = 0;          // kbit/s
    int sampleRate = 0;
    int channels = 0;
    int length = 0;           // bytes, header included
    int samplesPerFrame = 0;
};

// Decodes the four header bytes and refuses reserved values, which also keeps the table lookups
// below in range. Bitrate index 0 (free format) is refused as well, because no frame length can be
// computed from it.
bool ParseHeader(const std::uint8_t* p, std::size_t avail, FrameHeader& h) {
    if (avail < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    h.layer = 4 - layerBits;
    static const int BITRATES[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int RATES[3] = {44100, 48000, 32000};
    h.bitrate = BITRATES[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    // Each later version halves the rate: index 0 gives 44100, 22050 and 11025 Hz for versions 1,
    // 2 and 3.
    h.sampleRate = RATES[rateIndex] >> (h.version - 1);
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    if (h.layer == 1) {
        h.samplesPerFrame = 384;
        h.length = (12 * h.bitrate * 1000 / h.sampleRate + padding) * 4;
    } else if (h.layer == 2 || h.version == 1) {
        h.samplesPerFrame = 1152;
        // At 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, or 418 with
        // padding.
        h.length = 144 * h.bitrate * 1000 / h.sampleRate + padding;
    } else {
        h.samplesPerFrame = 576;
        h.length = 72 * h.bitrate * 1000 / h.sampleRate + padding;
    }
    // A length of at least the header guarantees that the frame walk moves forward.
    return h.length >= 4;
}

constexpr std::int64_t STANDARD_DELAY = 576 + 529;

std::uint32_t Be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

Mp3Info Mp3Info::Scan(const std::uint8_t* data, std::size_t size) {
    Mp3Info info;
    if (data == nullptr) return info;
    std::size_t pos = 0;
    // An ID3v2 tag in front (size is "sync-safe": 7 bits a byte).
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        const std::size_t tag = (static_cast<std::size_t>(data[6] & 0x7F) << 21) |
                                (static_cast<std::size_t>(data[7] & 0x7F) << 14) |
                                (static_cast<std::size_t>(data[8] & 0x7F) << 7) | (data[9] & 0x7F);
        // Ten bytes of tag header, the body, and ten more when the flag announces a footer. Size
        // bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267.
        pos = 10 + tag + ((data[5] & 0x10) != 0 ? 10 : 0);
    }
    // The first frame: one whose successor also parses, so stray 0xFF bytes are not taken for one.
    FrameHeader first;
    bool found = false;
    // A tag that claims more than the data holds puts pos past the end; the loop is then skipped
    // and the result stays invalid.
    for (; pos + 4 <= size; ++pos) {
        if (!ParseHeader(data + pos, size - pos, first)) continue;
        const std::size_t next = pos + static_cast<std::size_t>(first.length);
        FrameHeader second;
        // The last frame has no successor, so ending exactly at the end of the data counts too.
        if (next == size || (next + 4 <= size && ParseHeader(data + next, size - next, second) &&
                             second.sampleRate == first.sampleRate)) {
            found = true;
            break;
        }
    }
    if (!found) return info;
    info.sampleRate = first.sampleRate;
    info.channels = first.channels;

    // A Xing/Info tag in the first frame gives the frame count and, from LAME, delay and padding.
    // Without a LAME tag, assume the usual encoder delay (576) and decoder delay (529) in front.
    std::int64_t delay = STANDARD_DELAY;
    std::int64_t padding = 0;
    std::int64_t taggedFrames = -1;
    // The tag follows the side information, whose size depends on version and channels: 32 bytes
    // for MPEG-1 stereo, which puts the tag 36 bytes into the frame.
    const std::size_t side = first.version == 1 ? (first.channels == 1 ? 17 : 32) : (first.channels == 1 ? 9 : 17);
    std::size_t at = pos + 4 + side;
    const std::size_t frameEnd = pos + static_cast<std::size_t>(first.length);
    if (at + 8 <= size && at + 8 <= frameEnd &&
        (std::memcmp(data + at, "Xing", 4) == 0 || std::memcmp(data + at, "Info", 4) == 0)) {
        const std::uint32_t flags = Be32(data + at + 4);
        at += 8;
        if ((flags & 1) != 0 && at + 4 <= size) {
            taggedFrames = Be32(data + at);
            at += 4;
        }
        // The flags announce optional fields in this order: byte count, 100-byte seek table,
        // quality. Those present must be skipped to reach the LAME tag.
        if ((flags & 2) != 0) at += 4;
        if ((flags & 4) != 0) at += 100;
        if ((flags & 8) != 0) at += 4;
        if (at + 24 <= size && std::memcmp(data + at, "LAME", 4) == 0) {
            const std::uint8_t* d = data + at + 21;
            // Two 12-bit numbers share three bytes: 0x24 0x04 0x50 gives a delay of 0x240 = 576
            // and a padding of 0x450 = 1104.
            delay = (static_cast<std::int64_t>(d[0]) << 4) | (d[1] >> 4);
            padding = (static_cast<std::int64_t>(d[1] & 0x0F) << 8) | d[2];
        }
    }

    if (taggedFrames >= 0) {
        info.frames = taggedFrames;
    } else {
        // Walk the frames; stop at the first thing that is not one (a trailing tag, garbage).
        std::size_t p = pos;
        FrameHeader h;
        while (p + 4 <= size && ParseHeader(data + p, size - p, h) && h.sampleRate == first.sampleRate) {
            ++info.frames;
            p += static_cast<std::size_t>(h.length);
        }
    }
    // 1000 frames of 1152 samples without a LAME tag give 1152000 - 1105 = 1150895 samples, about
    // 26.1 s at 44100 Hz.
    info.samples = info.frames * first.samplesPerFrame - delay - padding;
    if (info.samples < 0) info.samples = 0;
    info.seconds = static_cast<double>(info.samples) / static_cast<double>(info.sampleRate);
    // A tag that states zero frames makes the result invalid too.
    info.valid = info.frames > 0;
    return info;
}

}  // namespace Engine
