/*
 * Reads and writes a list of levels that is accepted whole or not at all, with `readable` telling
 * an absent list from an unusable one.
 */
#include "protocol/BuildingLevels.h"

#include <boost/json/array.hpp>
#include <boost/json/string.hpp>

#include <utility>

#include "core/JsonRead.h"

namespace Velmor::Protocol {

void ReadWire(const boost::json::value* node, BuildingLevels& out) {
    if (node == nullptr) return;
    out.levels.reset();
    out.readable = false;
    if (const boost::json::string* text = node->if_string()) {
        out.readable = text->empty() || *text == "[]";
        return;
    }
    const boost::json::array* entries = node->if_array();
    if (entries == nullptr) return;
    // Collected apart from `out`, so a bad third entry doesn't leave the first two behind.
    std::vector<std::int32_t> levels;
    levels.reserve(entries->size());
    for (const boost::json::value& entry : *entries) {
        const auto level = JsonRead::TryReadInt(&entry);
        if (!level) return;
        levels.push_back(*level);
    }
    out.levels = std::move(levels);
    out.readable = true;
}

boost::json::value WriteWire(const BuildingLevels& list, Style style) {
    // Reads back as readable without levels, whereas an empty array reads back as a present, empty
    // list.
    if (!list.levels) return boost::json::string("[]");
    return WriteValue(*list.levels, style);
}

}  // namespace Velmor::Protocol
