#pragma once
// A bundle list: a revision and the assets with their revisions, each name listed once.
#include "data/DUZAsset.h"
#include "data/DUZAssetListRecord.h"

#include <vector>

namespace Velmor {

class DUZAssetBundleXml : public DUZAssetListRecord<DUZAsset> {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    // Replaces the first asset of the same name (moving that name to the end).
    void AddAsset(const DUZAsset& asset);

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;
};

}  // namespace Velmor
