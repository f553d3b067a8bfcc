// The room notifications read their members from the room message they are raised for.
#include <exception>

#include "engine/log/Log.h"
#include "core/JsonRead.h"
#include "protocol/LobbyEvents.h"
#include "ui/UIEvent/JoinRoom.h"
#include "ui/UIEvent/LeaveRoom.h"
#include "ui/UIEvent/MakeRoom.h"

namespace Velmor::UIEvent {

namespace {
// The room object of a room message; a message without one cannot be read.
const Protocol::RoomInfo& RoomOf(const Protocol::SeatAnswer& answer) {
    // The throw ends in the calling constructor's catch, so a message without the object is logged
    // and the notification still gets built.
    if (!answer.roominfo) throw ParseError("the message has no roominfo object");
    // The result refers into `answer`, so the caller has to keep that object alive while using it.
    return *answer.roominfo;
}
}  // namespace

MakeRoom::MakeRoom(const boost::json::value& message) {
    try {
        const auto answer = Protocol::Read<Protocol::MakeRoomAnswer>(message);
        // Assigned before the room lookup: with position 2 and no roominfo, Position stays 2,
        // Owner stays empty and both counts stay 0.
        Position = answer.postion.value_or(0);
        const Protocol::RoomInfo& room = RoomOf(answer);
        Owner = room.owner;
        CurrentUser = room.currentuser.value_or(0);
        MaximumUser = room.maximum.Int();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("MakeRoomRefresh Parsing Error : ") + e.what());
    }
}

JoinRoom::JoinRoom(const boost::json::value& message) {
    try {
        const auto answer = Protocol::Read<Protocol::JoinRoomAnswer>(message);
        Position = answer.postion.value_or(0);
        const Protocol::RoomInfo& room = RoomOf(answer);
        Owner = room.owner;
        // Here the count comes from `current`, whereas MakeRoom takes `currentuser` and falls back
        // to 0.
        CurrentUser = room.current;
        MaximumUser = room.maximum.Int();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("JoinRoom Parsing Error : ") + e.what());
    }
}

LeaveRoom::LeaveRoom(const boost::json::value& message) {
    try {
        if (!message.is_object()) throw ParseError("the message is not an object");
        auto notice = Protocol::Read<Protocol::LeaveRoomEvent>(message);
        // Nothing is assigned until the whole read has succeeded, so a failure leaves both UID and
        // Owner empty.
        UID = std::move(notice.userid);
        Owner = std::move(notice.owner);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace Velmor::UIEvent
