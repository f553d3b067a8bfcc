// A downloaded manifest text: parsed, queried and written back; what it writes reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/bundle/AssetBundleManifest.h"

// Parses the input, runs the lookups for each bundle name it lists, then parses the manifest's own
// JSON text again and traps unless a second serialization is identical.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto manifest = Engine::AssetBundleManifest::Parse(text);
    if (!manifest) return 0;
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        (void)manifest->GetAllDependencies(name);
        (void)manifest->GetAssetBundleHash(name);
    }
    (void)manifest->GetAllAssetBundlesWithVariant();
    // The written text is the reference, not the input, whose layout the writer need not
    // reproduce.
    const std::string written = manifest->ToJson();
    auto again = Engine::AssetBundleManifest::Parse(written);
    if (!again || again->ToJson() != written) __builtin_trap();
    return 0;
}
