/*
 * Maps layer names to bit numbers through one process-wide table of 32 names, in which an empty
 * string marks a free number.
 */
#include "engine/scene/LayerMask.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, LayerMask::MAX_LAYERS>& Names() {
    static std::array<std::string, LayerMask::MAX_LAYERS> names = [] {
        std::array<std::string, LayerMask::MAX_LAYERS> n{};
        n[LayerMask::DEFAULT] = "Default";
        n[LayerMask::UI] = "UI";
        n[LayerMask::TILES] = "Tiles";
        return n;
    }();
    return names;
}

constexpr int FIRST_USER_LAYER = 9;

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first free slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < MAX_LAYERS; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= MAX_LAYERS) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::Register(std::string_view name) {
    int existing = NameToLayer(name);
    if (existing >= 0 || name.empty()) return existing;
    auto& names = Names();
    // The first new name gets 9 and the last possible one 31; numbers below 9 are never handed
    // out, even unnamed ones.
    for (int i = FIRST_USER_LAYER; i < MAX_LAYERS; ++i) {
        if (names[static_cast<size_t>(i)].empty()) {
            names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    }
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // {"Default", "Tiles"} gives 1 | 256 = 257; an unknown name yields -1, for which Bit returns
    // 0.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace Engine
