#pragma once
// A bundle list: a revision and the assets with their revisions, each name listed once.
#include "data/DUZAsset.h"
#include "data/DUZAssetRevisionList.h"

#include <vector>

namespace Velmor {

class DUZAssetBundleXml : public DUZAssetRevisionList {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    // Replaces the first asset of the same name (moving that name to the end).
    void AddAsset(const DUZAsset& asset);
};

}  // namespace Velmor
