/*
 * Finds the room on demand; GetRoom points into the packet and also returns nullptr when roominfo
 * is not an object.
 */
#include "net/records/CreateRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

const boost::json::object* CreateRoom::GetRoom() const noexcept {
    const boost::json::value* room = JsonRead::Find(Packet(), "roominfo");
    return room != nullptr ? room->if_object() : nullptr;
}

}  // namespace Velmor
