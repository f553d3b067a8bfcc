#pragma once
// A room appeared in the lobby ("createroom"): one room object in `roominfo`.
// Its message: Protocol::CreateRoomEvent; account/Room reads the entry as a Protocol::RoomInfo.
#include <boost/json/object.hpp>

#include "net/GameEvent.h"

namespace Velmor {

class CreateRoom : public GameEvent {
public:
    using GameEvent::GameEvent;

    // The room object, or nullptr when the message has none.
    const boost::json::object* GetRoom() const noexcept;
    const boost::json::value& getRawData() const noexcept { return GetRawPacket(); }
};

}  // namespace Velmor
