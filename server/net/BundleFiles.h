#pragma once
// The folder of built bundles, served over HTTPS GET under /bundles/. Maps a request target to a
// file strictly inside the folder: no "..", no hidden names, no way out through a link.
#include <filesystem>
#include <optional>
#include <string_view>

namespace VelmorServer {

class BundleFiles {
public:
    static constexpr std::string_view PREFIX = "/bundles/";

    explicit BundleFiles(std::filesystem::path root);   // an empty root serves nothing

    // The regular file the target names, or none (then the answer is 404).
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;
    // Content type by file extension.
    static std::string_view ContentType(const std::filesystem::path& file);

private:
    std::filesystem::path m_Root;   // canonical, empty when nothing is served
};

}  // namespace VelmorServer
