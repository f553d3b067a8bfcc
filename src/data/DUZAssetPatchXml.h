#pragma once
// A patch list: patches, each asset kept only in the newest patch added that holds it, and the
// highest patch revision added.
#include "data/DUZAssetPatch.h"
#include "data/DUZAssetListRecord.h"

#include <vector>

namespace Velmor {

class DUZAssetPatchXml : public DUZAssetListRecord<DUZAssetPatch> {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    // Takes the patch's assets out of every patch already listed, then appends the patch.
    void AddPatch(const DUZAssetPatch& patch);
    void RemoveEmptyPatchs();
    void PatchSort();  // highest Rev first

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int DUZAssetPatchRev = 0;
};

}  // namespace Velmor
