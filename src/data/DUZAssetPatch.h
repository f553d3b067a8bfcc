#pragma once
// One patch: a revision and the assets it changed.
#include "data/DUZAsset.h"
#include "data/DUZAssetListRecord.h"

#include <vector>

namespace Velmor {

class DUZAssetPatch : public DUZAssetListRecord<DUZAsset> {
public:
    static constexpr const char* XML_ROOT = "DUZAssetPatch";
    static constexpr const char* XML_ELEMENT = "DUZAssetPatch";

    void AddAsset(const DUZAsset& asset);     // appends, duplicates allowed
    void removeAsset(const DUZAsset& asset);  // removes every asset of that name
    bool IsEmptyPatch() const { return m_List.empty(); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;
};

}  // namespace Velmor
