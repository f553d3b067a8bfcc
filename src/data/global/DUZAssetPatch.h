#pragma once
// The global-namespace patch: a revision and its assets; adding only appends.
#include "data/global/DUZAsset.h"
#include "data/DUZAssetListRecord.h"

#include <pugixml.hpp>

#include <vector>

class DUZAssetPatch : public Velmor::DUZAssetListRecord<DUZAsset> {
public:
    static constexpr const char* XML_ROOT = "DUZAssetPatch";
    static constexpr const char* XML_ELEMENT = "DUZAssetPatch";

    void AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    int Rev = 0;
};
