/*
 * Builds a Room from JSON by decoding it to a RoomInfo and delegating to the second constructor,
 * which leaves RoomNum 0.
 */
#include "account/Room.h"

namespace Velmor {

Room::Room(const boost::json::value& node) : Room(Protocol::Read<Protocol::RoomInfo>(node)) {}

Room::Room(const Protocol::RoomInfo& info)
    : state(info.roomState),
      id(info.id),
      title(info.title),
      owner(info.owner),
      buyin(info.buyin.Text()),
      maximumUser(info.maximum.Int()),
      currentUser(info.current),
      level(info.level) {}

}  // namespace Velmor
