/*
 * Looks up the room list on each call and points into the packet without copying.
 */
#include "net/records/EnterLobby.h"

#include "core/JsonRead.h"

namespace Velmor {

const boost::json::array* EnterLobby::GetRoomList() const noexcept {
    return JsonRead::AsArray(JsonRead::Find(Packet(), "rooms"));
}

}  // namespace Velmor
