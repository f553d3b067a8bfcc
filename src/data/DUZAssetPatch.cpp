#include "data/DUZAssetPatch.h"

#include <algorithm>

namespace Velmor {

void DUZAssetPatch::AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }

void DUZAssetPatch::removeAsset(const DUZAsset& asset) {
    std::erase_if(m_List, [&](const DUZAsset& a) { return a.name == asset.name; });
}

void DUZAssetPatch::ReadXml(const pugi::xml_node& node) {
    Rev = node.attribute("Rev").as_int(0);
    ReadList(node, "DUZAssets");
}

void DUZAssetPatch::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("Rev") = Rev;
    WriteList(node, "DUZAssets");
}

}  // namespace Velmor
