/*
 * Maps an asset to and from two XML attributes; a missing AssetName reads as empty text.
 */
#include "data/DUZAsset.h"

namespace Velmor {

void DUZAsset::ReadXml(const pugi::xml_node& node) {
    name = node.attribute("AssetName").as_string();
    Rev = node.attribute("Rev").as_int(0);
}

void DUZAsset::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("AssetName") = name.c_str();
    node.append_attribute("Rev") = Rev;
}

}  // namespace Velmor
