/*
 * On success only, copies the held seat's room, title and remaining seconds; after a failed result
 * they stay empty and 0.
 */
#include "net/records/RejoinOffer.h"

#include "protocol/RejoinMessages.h"

namespace Velmor {

RejoinOffer::RejoinOffer(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("RejoinOffer Parsing Error : ", [&] {
        const auto offer = Protocol::Read<Protocol::RejoinOffer>(_packet);
        mRoomId = offer.room;
        mTitle = offer.title;
        mSeconds = offer.seconds;
    });
}

}  // namespace Velmor
