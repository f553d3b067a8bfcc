#pragma once
// The global-namespace patch list: only the patches (no highest-revision attribute); adding a
// patch only appends it.
#include "data/global/DUZAssetPatch.h"
#include "data/DUZAssetListRecord.h"

#include <vector>

class DUZAssetPatchXml : public Velmor::DUZAssetListRecord<DUZAssetPatch> {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    void AddPatch(const DUZAssetPatch& patch) { m_List.push_back(patch); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;
};
