#pragma once
// Layers by name. Built-ins: "Default" = 0, "UI" = 5, "Tiles" = 8; more are registered by name and
// take the next free number from 9 to 31.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int MAX_LAYERS = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr int TILES = 8;

    // The layer's number, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unused number.
    static std::string LayerToName(int layer);
    // Registers a layer name (returns the existing number if already known; -1 when all are used).
    static int Register(std::string_view name);
    // The mask with the bit of each named layer set (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Bit(int layer) { return (layer >= 0 && layer < MAX_LAYERS) ? (1 << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace Engine
