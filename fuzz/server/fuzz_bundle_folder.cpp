// Request targets of the server's bundle folder (HTTPS GET /bundles/...): whatever the target,
// a file it resolves to is a regular file strictly inside the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "server/net/BundleFiles.h"

namespace {

struct Folder {
    Folder() {
        root = std::filesystem::temp_directory_path() / "velmor-fuzz-bundles";
        std::filesystem::create_directories(root / "Android");
        std::filesystem::create_directories(root / "sample");
        std::ofstream(root / "Android" / "resources") << "bundle";
        std::ofstream(root / "sample" / "friend1.png") << "png";
        std::ofstream(root.parent_path() / "velmor-fuzz-secret") << "secret";
        root = std::filesystem::canonical(root);
    }
    std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    static const VelmorServer::BundleFiles files(folder.root);
    const std::string target(reinterpret_cast<const char*>(data), size);
    if (auto file = files.Resolve(target)) {
        const std::string path = std::filesystem::weakly_canonical(*file).string();
        if (path.rfind(folder.root.string() + "/", 0) != 0) __builtin_trap();
        if (!std::filesystem::is_regular_file(*file)) __builtin_trap();
    }
    (void)VelmorServer::BundleFiles::ContentType(target);
    return 0;
}
