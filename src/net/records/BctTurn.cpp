/*
 * Looks up both keys in one call and fills the owner and the double-turn flag; the bindings must
 * keep the key order.
 */
#include "net/records/BctTurn.h"

#include "core/JsonRead.h"

namespace Velmor {

BctTurn::BctTurn(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        const auto [owner, doubleTurn] = JsonRead::FindAll<2>(Packet(), {"turn_owner", "DoubleTurn"});
        OwnerUID = JsonRead::ReadString(owner);
        IsDoubleTurn = JsonRead::ReadBool(doubleTurn);
    });
}

}  // namespace Velmor
