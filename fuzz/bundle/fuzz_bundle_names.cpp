// Bundle and asset names from a manifest or an archive, and the cache file they map to: a name
// that is accepted never leads out of the cache folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleNames.h"
#include "engine/bundle/Hash128.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    static const bool folder = [] {
        Engine::BundleCache::SetFolder("/velmor-fuzz-cache");
        return true;
    }();
    (void)folder;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool bundle = Engine::BundleNames::IsValidBundleName(name);
    (void)Engine::BundleNames::IsValidAssetName(name);
    const auto file = Engine::BundleCache::FileFor(name, Engine::Hash128::Of(data, size));
    if (file.has_value() != bundle) __builtin_trap();
    if (file) {
        const std::string path = file->lexically_normal().string();
        if (path.rfind("/velmor-fuzz-cache/bundles/", 0) != 0) __builtin_trap();
    }
    return 0;
}
