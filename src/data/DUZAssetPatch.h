#pragma once
// One patch: a revision and the assets it changed.
#include "data/DUZAsset.h"
#include "data/DUZAssetRevisionList.h"

#include <vector>

namespace Velmor {

class DUZAssetPatch : public DUZAssetRevisionList {
public:
    static constexpr const char* XML_ROOT = "DUZAssetPatch";
    static constexpr const char* XML_ELEMENT = "DUZAssetPatch";

    void AddAsset(const DUZAsset& asset);     // appends, duplicates allowed
    void removeAsset(const DUZAsset& asset);  // removes every asset of that name
    bool IsEmptyPatch() const { return m_List.empty(); }
};

}  // namespace Velmor
