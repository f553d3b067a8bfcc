/*
 * Maintains a list of patches and its XML form. Adding a patch can leave older ones without
 * assets; they stay listed until RemoveEmptyPatchs is called.
 */
#include "data/DUZAssetPatchXml.h"

#include <algorithm>

namespace Velmor {

void DUZAssetPatchXml::AddPatch(const DUZAssetPatch& patch) {
    for (const DUZAsset& asset : patch.List())
        for (DUZAssetPatch& older : m_List) older.removeAsset(asset);
    // The revision only rises: adding Rev 3 when 5 is held leaves 5.
    if (patch.Rev > DUZAssetPatchRev) DUZAssetPatchRev = patch.Rev;
    m_List.push_back(patch);
}

void DUZAssetPatchXml::RemoveEmptyPatchs() {
    std::erase_if(m_List, [](const DUZAssetPatch& p) { return p.IsEmptyPatch(); });
}

void DUZAssetPatchXml::PatchSort() {
    // The sort is stable, so patches of equal Rev keep their order of adding.
    std::stable_sort(m_List.begin(), m_List.end(),
                     [](const DUZAssetPatch& a, const DUZAssetPatch& b) { return a.Rev > b.Rev; });
}

void DUZAssetPatchXml::ReadXml(const pugi::xml_node& node) {
    DUZAssetPatchRev = node.attribute("DUZAssetPatchRev").as_int(0);
    ReadList(node, "DUZAssetPatchs");
}

void DUZAssetPatchXml::WriteXml(pugi::xml_node& node) const {
    node.append_attribute("DUZAssetPatchRev") = DUZAssetPatchRev;
    WriteList(node, "DUZAssetPatchs");
}

}  // namespace Velmor
