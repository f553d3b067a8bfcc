/*
 * Sets the one static folder that GetAssetFilePath puts in front of file names. Both the editor
 * and the phone cases end it in a slash when set from an ordinary data path, so names are appended
 * without a separator.
 */
#include "assets/PathUtil.h"

#include "engine/log/Log.h"

#include <filesystem>

namespace Velmor {

void PathUtil::Init() { Init(AssetBundles::Utility::CurrentPlatform(), {}, {}); }

void PathUtil::Init(AssetBundles::RuntimePlatform platform, const std::string& dataPath,
                    const std::string& temporaryCachePath) {
    using AssetBundles::RuntimePlatform;
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::LinuxEditor: {
            std::string path = dataPath;
            // The last "Assets" is the one replaced, so "/Assets/demo/Assets" becomes
            // "/Assets/demo/Caches/"; a path without it is used unchanged.
            if (auto at = path.rfind("Assets"); at != std::string::npos) path.replace(at, 6, "Caches/");
            std::error_code ec;
            std::filesystem::create_directories(path, ec);
            // A failed creation is only logged; AssetPath is still set.
            if (ec) Engine::Log::Warning("PathUtil: cannot create " + path);
            AssetPath = path;
            break;
        }
        case RuntimePlatform::Android:
        case RuntimePlatform::IPhonePlayer: AssetPath = temporaryCachePath + "/"; break;
        default: break;
    }
}

}  // namespace Velmor
