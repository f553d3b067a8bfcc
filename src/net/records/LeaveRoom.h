#pragma once
// Another player left the room ("leaveroom"), with the room's owner after the departure.
// Read through Protocol::LeaveRoomEvent.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class LeaveRoom final : public GameEvent {
public:
    explicit LeaveRoom(boost::json::value packet);

    const std::string& UID() const noexcept { return _uid; }
    const std::string& Owner() const noexcept { return _owner; }
    const boost::json::value& GetRawData() const noexcept { return GetRawPacket(); }

private:
    std::string _uid;
    std::string _owner;
};

}  // namespace Velmor
