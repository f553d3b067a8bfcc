#pragma once
// A place resources are loaded from by path and extension ("UIPrefab/Panel_Ready", ".prefab").
// The folder source is here; bundles add their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class IResourceSource {
public:
    virtual ~IResourceSource() = default;
    virtual std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext) = 0;
    virtual std::optional<std::string> LoadText(const std::string& path, const std::string& ext) {
        auto bytes = LoadBytes(path, ext);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
};

}  // namespace Engine
