/*
 * Edits a patch's asset list in memory; removal matches by name alone, whatever revision the
 * argument carries.
 */
#include "data/DUZAssetPatch.h"

#include <algorithm>

namespace Velmor {

void DUZAssetPatch::AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }

void DUZAssetPatch::removeAsset(const DUZAsset& asset) {
    std::erase_if(m_List, [&](const DUZAsset& a) { return a.name == asset.name; });
}

}  // namespace Velmor
