#pragma once
// A room left the lobby ("deleteroom"); its identifier is read on success only.
// Read through Protocol::DeleteRoomEvent.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class DeleteRoom final : public GameEvent {
public:
    explicit DeleteRoom(boost::json::value packet);

    const std::string& RoomId() const noexcept { return mRoomId; }

private:
    std::string mRoomId;
};

}  // namespace Velmor
