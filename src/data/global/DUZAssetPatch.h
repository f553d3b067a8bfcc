#pragma once
// The global-namespace patch: a revision and its assets; adding only appends.
#include "data/global/DUZAsset.h"

#include <pugixml.hpp>

#include <vector>

class DUZAssetPatch {
public:
    static constexpr const char* XML_ROOT = "DUZAssetPatch";
    static constexpr const char* XML_ELEMENT = "DUZAssetPatch";

    std::vector<DUZAsset> List() const { return m_List; }
    void List(const std::vector<DUZAsset>& list) { m_List = list; }
    void AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;

private:
    std::vector<DUZAsset> m_List;
};
