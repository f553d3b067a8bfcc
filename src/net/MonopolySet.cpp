/*
 * Reads a tile's identifier and ratio from a JSON entry, matching member names without regard to
 * letter case.
 */
#include "net/MonopolySet.h"

#include "core/JsonRead.h"

namespace Velmor {

MonopolySet MonopolySet::Read(const boost::json::value& entry) {
    MonopolySet set;
    set.landID = JsonRead::ReadString(JsonRead::FindIgnoreCase(&entry, "landID"));
    set.ratio = JsonRead::ReadFloat(JsonRead::FindIgnoreCase(&entry, "ratio"));
    return set;
}

}  // namespace Velmor
