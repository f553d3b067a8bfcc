#pragma once
// A revision with a list of assets: the shape of a patch and of a bundle list, in XML the
// attribute "Rev" and the element "DUZAssets" holding one "DUZAsset" element per asset.
#include "data/DUZAsset.h"
#include "data/DUZAssetListRecord.h"

namespace Velmor {

class DUZAssetRevisionList : public DUZAssetListRecord<DUZAsset> {
public:
    void ReadXml(const pugi::xml_node& node) {
        Rev = node.attribute("Rev").as_int(0);
        ReadList(node, "DUZAssets");
    }
    void WriteXml(pugi::xml_node& node) const {
        node.append_attribute("Rev") = Rev;
        WriteList(node, "DUZAssets");
    }

    int Rev = 0;
};

}  // namespace Velmor
