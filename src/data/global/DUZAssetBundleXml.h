#pragma once
// The global-namespace bundle list: a revision and its assets; adding only appends (a name may
// then be listed twice).
#include "data/global/DUZAsset.h"

#include <pugixml.hpp>

#include <vector>

class DUZAssetBundleXml {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    std::vector<DUZAsset> List() const { return m_List; }
    void List(const std::vector<DUZAsset>& list) { m_List = list; }
    void AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;

private:
    std::vector<DUZAsset> m_List;
};
