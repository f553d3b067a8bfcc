#include "data/global/DUZAssetPatchXml.h"

#include "data/DUZAssetLists.h"

void DUZAssetPatchXml::ReadXml(const pugi::xml_node& node) {
    m_List = Velmor::DUZAssetLists::ReadList<DUZAssetPatch>(node, "DUZAssetPatchs");
}

void DUZAssetPatchXml::WriteXml(pugi::xml_node& node) const {
    Velmor::DUZAssetLists::WriteList(node, "DUZAssetPatchs", m_List);
}
