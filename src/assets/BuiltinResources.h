#pragma once
// The resources shipped inside the program rather than in a bundle: the texts of
// content/builtin/ ("LoadingText", "LoadingError"), compiled in, served as "<name>.json".
#include "engine/resource/IResourceSource.h"

#include <string_view>

class BuiltinResources : public Engine::IResourceSource {
public:
    // Adds the source to the engine's resources (once; again after a world reset dropped it).
    static void Install();
    // The text of a built-in resource, or empty when there is none.
    static std::string_view Find(std::string_view name);

    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext) override;
};
