#pragma once
// Folder names of the bundle server per platform.
#include <optional>
#include <string>

namespace AssetBundles {

enum class RuntimePlatform {
    OSXEditor, OSXPlayer, WindowsEditor, WindowsPlayer, LinuxEditor, LinuxPlayer, IPhonePlayer, Android, WebGLPlayer,
};

class Utility {
public:
    // "OSX", "Windows", "iOS", "Android", "WebGL"; none for any other platform.
    static std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
    static std::optional<std::string> GetPlatformName();
    // The platform this program runs on.
    static RuntimePlatform CurrentPlatform();
};

}  // namespace AssetBundles
