/*
 * Edits a bundle list by asset name, with a linear scan per added asset; the list's own Rev stays
 * unchanged.
 */
#include "data/DUZAssetBundleXml.h"

#include <algorithm>

namespace Velmor {

void DUZAssetBundleXml::AddAsset(const DUZAsset& asset) {
    auto it = std::find_if(m_List.begin(), m_List.end(), [&](const DUZAsset& a) { return a.name == asset.name; });
    if (it != m_List.end()) m_List.erase(it);
    m_List.push_back(asset);
}

}  // namespace Velmor
