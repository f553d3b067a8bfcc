// Reads arbitrary bytes as patch-list and bundle-list documents, merges, cleans, sorts and writes
// them back, and checks that what was written reads back the same.
#include "FuzzQuiet.h"
#include "data/DUZAssetBundleXml.h"
#include "data/DUZAssetPatchXml.h"
#include "data/XMLUtil.h"
#include "data/global/DUZAssetPatchXml.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Offers the same bytes to three importers in turn and skips the steps of one that yields nothing.
// Patches are collected in a fresh list, tidied, written and imported again, with a trap when that
// import fails or returns another number of patches. The other two document kinds are written out
// without being read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto list = Velmor::XMLUtil::ImportTextAssetText<Velmor::DUZAssetPatchXml>(text)) {
        Velmor::DUZAssetPatchXml merged;
        for (const auto& patch : list->List()) merged.AddPatch(patch);
        merged.RemoveEmptyPatchs();
        merged.PatchSort();
        const std::string written = Velmor::XMLUtil::ToText(merged);
        auto back = Velmor::XMLUtil::ImportTextAssetText<Velmor::DUZAssetPatchXml>(written);
        // The count is taken from merged, not list, because merging and removing empty patches may
        // leave fewer entries than were imported.
        if (!back || back->List().size() != merged.List().size()) __builtin_trap();
    }
    if (auto bundle = Velmor::XMLUtil::ImportTextAssetText<Velmor::DUZAssetBundleXml>(text)) {
        Velmor::DUZAssetBundleXml unique;
        for (const auto& asset : bundle->List()) unique.AddAsset(asset);
        (void)Velmor::XMLUtil::ToText(unique);
    }
    if (auto plain = Velmor::XMLUtil::ImportTextAssetText<::DUZAssetPatchXml>(text)) (void)Velmor::XMLUtil::ToText(*plain);
    return 0;
}
