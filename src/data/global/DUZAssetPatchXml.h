#pragma once
// The global-namespace patch list: only the patches (no highest-revision attribute); adding a
// patch only appends it.
#include "data/global/DUZAssetPatch.h"

#include <vector>

class DUZAssetPatchXml {
public:
    static constexpr const char* XML_ROOT = "DUZAssetBundle";

    std::vector<DUZAssetPatch> List() const { return m_List; }
    void List(const std::vector<DUZAssetPatch>& list) { m_List = list; }
    void AddPatch(const DUZAssetPatch& patch) { m_List.push_back(patch); }

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

private:
    std::vector<DUZAssetPatch> m_List;
};
