/*
 * Fills Owner from the packet's turn_owner key, not from an owner key as AckAuction does.
 */
#include "net/records/BctAuctionBegin.h"

#include "core/JsonRead.h"

namespace Velmor {

BctAuctionBegin::BctAuctionBegin(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { Owner = JsonRead::ReadString(JsonRead::Find(Packet(), "turn_owner")); });
}

}  // namespace Velmor
