#pragma once
// The global-namespace bundle list: a revision and its assets; adding only appends (a name may
// then be listed twice).
#include "data/global/DUZAsset.h"
#include "data/DUZAssetRevisionList.h"

#include <pugixml.hpp>

#include <vector>

class DUZAssetBundleXml : public Velmor::DUZAssetRevisionList {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    void AddAsset(const DUZAsset& asset) { m_List.push_back(asset); }
};
