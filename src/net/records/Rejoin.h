#pragma once
// Our own command "rejoin", the server's answer to the player's: whether the held seat was taken
// back (`Accepted`) or given up, and its room. Read through Protocol::RejoinAnswer.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class Rejoin final : public GameEvent {
public:
    explicit Rejoin(boost::json::value packet);

    bool Accepted() const noexcept { return mAccepted; }
    const std::string& RoomId() const noexcept { return mRoomId; }

private:
    bool mAccepted = false;
    std::string mRoomId;
};

}  // namespace Velmor
