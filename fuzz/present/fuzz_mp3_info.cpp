// MP3 header scanning of downloaded sound bytes: any input gives a result, never a crash.
#include <cstddef>
#include <cstdint>

#include "engine/audio/Mp3Info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::Mp3Info info = Engine::Mp3Info::Scan(data, size);
    if (info.valid && (info.sampleRate <= 0 || info.frames <= 0 || info.seconds < 0.0)) __builtin_trap();
    return 0;
}
