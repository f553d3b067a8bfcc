#include "data/global/DUZAssetPatch.h"

#include "data/DUZAssetLists.h"

void DUZAssetPatch::ReadXml(const pugi::xml_node& node) {
    Rev = node.attribute("Rev").as_int(0);
    m_List = Velmor::DUZAssetLists::ReadList<DUZAsset>(node, "DUZAssets");
}

void DUZAssetPatch::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("Rev") = Rev;
    Velmor::DUZAssetLists::WriteList(node, "DUZAssets", m_List);
}
