#pragma once
// Packs the content folder into bundle archives and writes the manifest bundle. The bundles are
// declared in "<content>/bundles.json":
//   {"platform":"Android","bundles":[{"name":"resources","folder":"resources",
//     "prefix":"assets/_resources/","dependencies":[]}, ...]}
// Every file under a bundle's folder (README.md and dot files excepted) becomes the entry
// prefix + its path relative to the folder. JSON, prefab and scene files must parse as JSON.
#include "engine/bundle/AssetBundleManifest.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Velmor::Tools {

class BundleTool {
public:
    struct Built {
        std::string name;
        std::uintmax_t size = 0;
        std::string hash;
        bool changed = false;
    };

    BundleTool(std::filesystem::path content, std::filesystem::path output);

    // Writes "<output>/<platform>/<bundle>" for every bundle and the manifest bundle
    // "<output>/<platform>/<platform>". Files whose bytes are unchanged are left alone.
    // False (with the reason in Error()) when the content is broken.
    bool Run();

    const std::vector<Built>& Results() const { return m_Results; }
    const std::string& Error() const { return m_Error; }

private:
    bool Fail(std::string text);
    bool WriteIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, bool& changed);

    std::filesystem::path m_Content;
    std::filesystem::path m_Output;
    std::vector<Built> m_Results;
    std::string m_Error;
};

}  // namespace Velmor::Tools
