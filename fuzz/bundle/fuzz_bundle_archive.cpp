// Downloaded bytes as a bundle archive (zip): opening it, listing it and reading every entry
// within the inflation bounds; any input gives a bundle or a refusal, never a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzQuiet.h"
#include "engine/bundle/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    auto bundle = Engine::AssetBundle::FromBytes(Engine::AssetBundle::Bytes(data, data + size), "fuzz");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        if (!bundle->Contains(name)) __builtin_trap();
        if (auto bytes = bundle->LoadBytes(name); bytes && bytes->size() > Engine::AssetBundle::MAX_ENTRY_BYTES)
            __builtin_trap();
    }
    bundle->Unload();
    return 0;
}
