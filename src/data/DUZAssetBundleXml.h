#pragma once
// A bundle list: a revision and the assets with their revisions, each name listed once.
#include "data/DUZAsset.h"

#include <vector>

namespace Velmor {

class DUZAssetBundleXml {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    std::vector<DUZAsset> List() const { return m_List; }
    void List(const std::vector<DUZAsset>& list) { m_List = list; }
    // Replaces the first asset of the same name (moving that name to the end).
    void AddAsset(const DUZAsset& asset);

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;

private:
    std::vector<DUZAsset> m_List;
};

}  // namespace Velmor
