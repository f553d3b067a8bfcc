#pragma once
// The global-namespace patch: a revision and its assets; adding only appends.
#include "data/global/DUZAsset.h"
#include "data/DUZAssetRevisionList.h"

#include <pugixml.hpp>

#include <vector>

class DUZAssetPatch : public Velmor::DUZAssetRevisionList {
public:
    static constexpr const char* XML_ROOT = "DUZAssetPatch";
    static constexpr const char* XML_ELEMENT = "DUZAssetPatch";

    void AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }
};
