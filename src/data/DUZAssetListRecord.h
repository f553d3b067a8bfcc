#pragma once
// The shared part of the patch-list records: a list of items read and written through `List`,
// in XML a wrapping element holding one element per item (each item read and written by its own
// type: T::XML_ELEMENT, ReadXml, WriteXml).
#include <pugixml.hpp>

#include <vector>

namespace Velmor {

template <typename Item>
class DUZAssetListRecord {
public:
    // A copy of the list; setting replaces the list with a copy.
    std::vector<Item> List() const { return m_List; }
    void List(const std::vector<Item>& list) { m_List = list; }

protected:
    void ReadList(const pugi::xml_node& parent, const char* wrapper) {
        m_List.clear();
        for (const pugi::xml_node& child : parent.child(wrapper).children(Item::XML_ELEMENT)) {
            Item item{};
            item.ReadXml(child);
            m_List.push_back(std::move(item));
        }
    }
    void WriteList(pugi::xml_node& parent, const char* wrapper) const {
        pugi::xml_node list = parent.append_child(wrapper);
        for (const Item& item : m_List) {
            pugi::xml_node child = list.append_child(Item::XML_ELEMENT);
            item.WriteXml(child);
        }
    }

    std::vector<Item> m_List;
};

}  // namespace Velmor
