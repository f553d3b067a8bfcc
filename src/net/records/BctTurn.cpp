#include "net/records/BctTurn.h"

#include "core/JsonRead.h"

namespace Velmor {

BctTurn::BctTurn(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        OwnerUID = JsonRead::ReadString(JsonRead::Find(Packet(), "turn_owner"));
        IsDoubleTurn = JsonRead::ReadBool(JsonRead::Find(Packet(), "DoubleTurn"));
    });
}

}  // namespace Velmor
