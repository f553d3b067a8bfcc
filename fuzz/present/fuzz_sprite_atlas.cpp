// Sprite sheet descriptions from bundles: any JSON text, with a picture header of 64×64, gives a
// sheet whose sprites all lie inside the picture, or none.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/UISpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    static const std::uint8_t HEADER[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 0, 0, 64, 0, 0, 0, 64, 8, 6, 0, 0, 0};
    std::vector<std::uint8_t> png(std::begin(HEADER), std::end(HEADER));
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    auto atlas = Engine::UISpriteAtlas::Load("fuzz", png, json);
    if (atlas == nullptr) return 0;
    for (const auto& name : atlas->SpriteNames()) {
        const auto* s = atlas->GetSprite(name);
        if (s == nullptr || s->x < 0 || s->y < 0 || s->x + s->width > 64 || s->y + s->height > 64) __builtin_trap();
    }
    return 0;
}
