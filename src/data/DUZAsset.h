#pragma once
// One asset of a patch list: its name and the revision in which it last changed.
#include <pugixml.hpp>

#include <string>

namespace Velmor {

class DUZAsset {
public:
    static constexpr const char* XML_ROOT = "DUZAsset";
    static constexpr const char* XML_ELEMENT = "DUZAsset";

    void ReadXml(const pugi::xml_node& node);
    void WriteXml(pugi::xml_node& node) const;

    std::string name;
    int Rev = 0;
};

}  // namespace Velmor
