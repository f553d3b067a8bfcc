/*
 * Maps platforms to the bundle server's folder names and picks the running platform when the
 * program is compiled. CurrentPlatform gives no editor value, so editor behaviour has to be asked
 * for by passing the platform explicitly.
 */
#include "assets/Utility.h"

namespace AssetBundles {

std::optional<std::string> Utility::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::WebGLPlayer: return "WebGL";
        // The editors and the Linux player end here, so callers must handle an empty result.
        default: return std::nullopt;
    }
}

std::optional<std::string> Utility::GetPlatformName() { return GetPlatformForAssetBundles(CurrentPlatform()); }

RuntimePlatform Utility::CurrentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace AssetBundles
