#pragma once
// The shared XML form of a list member: a wrapping element holding one element per item, each
// item read and written by its own type (T::XML_ELEMENT, ReadXml, WriteXml).
#include <pugixml.hpp>

#include <vector>

namespace Velmor::DUZAssetLists {

template <typename T>
std::vector<T> ReadList(const pugi::xml_node& parent, const char* wrapper) {
    std::vector<T> items;
    for (const pugi::xml_node& child : parent.child(wrapper).children(T::XML_ELEMENT)) {
        T item{};
        item.ReadXml(child);
        items.push_back(std::move(item));
    }
    return items;
}

template <typename T>
void WriteList(pugi::xml_node& parent, const char* wrapper, const std::vector<T>& items) {
    pugi::xml_node list = parent.append_child(wrapper);
    for (const T& item : items) {
        pugi::xml_node child = list.append_child(T::XML_ELEMENT);
        item.WriteXml(child);
    }
}

}  // namespace Velmor::DUZAssetLists
