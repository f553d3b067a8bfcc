/*
 * Copies one bidder's raise count, name and action code from the packet into public members during
 * construction.
 */
#include "net/records/AckAuction.h"

#include "core/JsonRead.h"

namespace Velmor {

AckAuction::AckAuction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        // The bindings follow the order of the keys, so a new key needs the same position in both
        // lists.
        const auto [countText, owner, actionCode] = JsonRead::FindAll<3>(Packet(), {"count", "owner", "action"});
        count = JsonRead::ReadInt(countText);
        Owner = JsonRead::ReadString(owner);
        action = static_cast<UserAction>(JsonRead::ReadInt(actionCode));
    });
}

}  // namespace Velmor
