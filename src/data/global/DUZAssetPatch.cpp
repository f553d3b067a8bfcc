/*
 * Maps a patch to its revision attribute, 0 when absent, followed by its assets.
 */
#include "data/global/DUZAssetPatch.h"

void DUZAssetPatch::ReadXml(const pugi::xml_node& node) {
    Rev = node.attribute("Rev").as_int(0);
    ReadList(node, "DUZAssets");
}

void DUZAssetPatch::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("Rev") = Rev;
    WriteList(node, "DUZAssets");
}
