#include "net/records/BctAcutionGiveup.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctAcutionGiveup::BctAcutionGiveup(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] { userid = Protocol::Read<Protocol::AuctionGiveup>(_packet).userid; });
}

}  // namespace Velmor
