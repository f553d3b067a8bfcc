#pragma once
// Our own command "rejoin_offer": after sign-in, a seat of the player's is held in a running game
// (its room, title and the seconds left of the hold). Read through Protocol::RejoinOffer.
#include <cstdint>
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class RejoinOffer final : public GameEvent {
public:
    explicit RejoinOffer(boost::json::value packet);

    const std::string& RoomId() const noexcept { return mRoomId; }
    const std::string& Title() const noexcept { return mTitle; }
    std::int64_t Seconds() const noexcept { return mSeconds; }

private:
    std::string mRoomId;
    std::string mTitle;
    std::int64_t mSeconds = 0;
};

}  // namespace Velmor
