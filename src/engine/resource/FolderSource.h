#pragma once
// Resources from a folder: "{root}/{path}{ext}". Paths that would leave the folder (absolute, or
// with a ".." part) are refused.
#include "engine/resource/IResourceSource.h"

#include <filesystem>

namespace Engine {

class FolderSource : public IResourceSource {
public:
    explicit FolderSource(std::filesystem::path root);
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext) override;
    const std::filesystem::path& root() const { return m_Root; }

    // The file a resource maps to, or empty when the path is refused.
    std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& ext) const;

private:
    std::filesystem::path m_Root;
};

}  // namespace Engine
