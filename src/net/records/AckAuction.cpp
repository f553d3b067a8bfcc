#include "net/records/AckAuction.h"

#include "core/JsonRead.h"

namespace Velmor {

AckAuction::AckAuction(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        count = JsonRead::ReadInt(JsonRead::Find(Packet(), "count"));
        Owner = JsonRead::ReadString(JsonRead::Find(Packet(), "owner"));
        action = static_cast<UserAction>(JsonRead::ReadInt(JsonRead::Find(Packet(), "action")));
    });
}

}  // namespace Velmor
