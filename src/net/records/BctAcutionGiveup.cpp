/*
 * Takes the single field userid from the packet, as text, while the object is constructed.
 */
#include "net/records/BctAcutionGiveup.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAcutionGiveup::BctAcutionGiveup(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { userid = JsonRead::ReadString(JsonRead::Find(Packet(), "userid")); });
}

}  // namespace Velmor
