/*
 * Parses the entry into a MonopolyTile, which From then moves over.
 */
#include "net/MonopolySet.h"

namespace Velmor {

MonopolySet MonopolySet::Read(const boost::json::value& entry) { return From(Protocol::Read<Protocol::MonopolyTile>(entry)); }

}  // namespace Velmor
