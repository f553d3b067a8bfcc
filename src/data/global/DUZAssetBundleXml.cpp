#include "data/global/DUZAssetBundleXml.h"

#include "data/DUZAssetLists.h"

void DUZAssetBundleXml::ReadXml(const pugi::xml_node& node) {
    Rev = node.attribute("Rev").as_int(0);
    m_List = Velmor::DUZAssetLists::ReadList<DUZAsset>(node, "DUZAssets");
}

void DUZAssetBundleXml::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("Rev") = Rev;
    Velmor::DUZAssetLists::WriteList(node, "DUZAssets", m_List);
}
