/*
 * On success only, reads the room and whether the seat was retaken: `accept` 1 gives true, 0 or 2
 * false.
 */
#include "net/records/Rejoin.h"

#include "protocol/RejoinMessages.h"

namespace Velmor {

Rejoin::Rejoin(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("Rejoin Parsing Error : ", [&] {
        const auto answer = Protocol::Read<Protocol::RejoinAnswer>(_packet);
        mAccepted = answer.accept == 1;
        mRoomId = answer.room;
    });
}

}  // namespace Velmor
