/*
 * Both directions pass the same list name, which must stay identical.
 */
#include "data/global/DUZAssetPatchXml.h"

void DUZAssetPatchXml::ReadXml(const pugi::xml_node& node) {
    ReadList(node, "DUZAssetPatchs");
}

void DUZAssetPatchXml::WriteXml(pugi::xml_node& node) const {
    WriteList(node, "DUZAssetPatchs");
}
