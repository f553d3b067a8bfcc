#pragma once
// The local asset folder. Empty until Init, and on platforms without one (desktop players).
#include "assets/Utility.h"

#include <string>

namespace Velmor {

class PathUtil {
public:
    // The running platform: nothing to set outside the editor and the phones.
    static void Init();
    // Editor: `dataPath` with "Assets" replaced by "Caches/" (created when missing); phones:
    // `temporaryCachePath` + "/"; any other platform leaves the path empty.
    static void Init(AssetBundles::RuntimePlatform platform, const std::string& dataPath,
                     const std::string& temporaryCachePath);
    static const std::string& GetAssetPath() { return AssetPath; }
    static std::string GetAssetFilePath(const std::string& fileName) { return AssetPath + fileName; }

    static inline std::string AssetPath;
};

}  // namespace Velmor
