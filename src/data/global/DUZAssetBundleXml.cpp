/*
 * Keeps the revision in a Rev attribute, read as 0 when absent, beside the asset list.
 */
#include "data/global/DUZAssetBundleXml.h"

void DUZAssetBundleXml::ReadXml(const pugi::xml_node& node) {
    Rev = node.attribute("Rev").as_int(0);
    ReadList(node, "DUZAssets");
}

void DUZAssetBundleXml::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("Rev") = Rev;
    WriteList(node, "DUZAssets");
}
