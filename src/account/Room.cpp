/*
 * Fills a lobby room from one JSON object. Three keys differ from their fields: roomState, maximum
 * and current go to state, maximumUser and currentUser. RoomNum is not read and stays 0.
 */
#include "account/Room.h"

#include "core/JsonRead.h"

namespace Velmor {

Room::Room(const boost::json::value& node) {
    using R = JsonRead;
    state = R::ReadString(R::Find(&node, "roomState"));
    id = R::ReadString(R::Find(&node, "id"));
    title = R::ReadString(R::Find(&node, "title"));
    owner = R::ReadString(R::Find(&node, "owner"));
    buyin = R::ReadString(R::Find(&node, "buyin"));
    level = R::ReadInt(R::Find(&node, "level"));
    maximumUser = R::ReadInt(R::Find(&node, "maximum"));
    currentUser = R::ReadInt(R::Find(&node, "current"));
}

}  // namespace Velmor
