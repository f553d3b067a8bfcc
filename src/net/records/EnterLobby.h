#pragma once
// Answer to "enterlobby": the lobby's list of room objects in `rooms`.
// Its message: Protocol::EnterLobbyAnswer; account/Room reads each entry as a Protocol::RoomInfo.
#include <boost/json/array.hpp>

#include "net/GameEvent.h"

namespace Velmor {

class EnterLobby final : public GameEvent {
public:
    using GameEvent::GameEvent;

    // The room objects, or nullptr when the answer has no list.
    const boost::json::array* GetRoomList() const noexcept;
};

}  // namespace Velmor
