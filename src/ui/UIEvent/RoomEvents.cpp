// The room notifications read their members from the room message they are raised for.
#include <exception>

#include "engine/log/Log.h"
#include "core/JsonRead.h"
#include "ui/UIEvent/JoinRoom.h"
#include "ui/UIEvent/LeaveRoom.h"
#include "ui/UIEvent/MakeRoom.h"

namespace Velmor::UIEvent {

namespace {
// The room object of a room message; a message without one cannot be read.
const boost::json::value* RoomInfo(const boost::json::value& message) {
    // Both an absent key and a value that is not an object end here as an exception, so a caller
    // that gets a pointer back may read members from it without another check.
    const boost::json::value* room = JsonRead::Find(&message, "roominfo");
    if (room == nullptr || !room->is_object()) throw ParseError("the message has no roominfo object");
    return room;
}
}  // namespace

// The position lies beside the room object and is read first. A message without roominfo therefore
// still leaves Position set, while Owner stays empty and both user counts stay 0.
MakeRoom::MakeRoom(const boost::json::value& message) {
    try {
        Position = JsonRead::ReadInt(JsonRead::Find(&message, "postion"));
        const boost::json::value* room = RoomInfo(message);
        Owner = JsonRead::ReadString(JsonRead::Find(room, "owner"));
        CurrentUser = JsonRead::ReadInt(JsonRead::Find(room, "currentuser"));
        MaximumUser = JsonRead::ReadInt(JsonRead::Find(room, "maximum"));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("MakeRoomRefresh Parsing Error : ") + e.what());
    }
}

JoinRoom::JoinRoom(const boost::json::value& message) {
    try {
        Position = JsonRead::ReadInt(JsonRead::Find(&message, "postion"));
        const boost::json::value* room = RoomInfo(message);
        Owner = JsonRead::ReadString(JsonRead::Find(room, "owner"));
        // The count is taken from the key "current" here, whereas MakeRoom takes it from
        // "currentuser".
        CurrentUser = JsonRead::ReadInt(JsonRead::Find(room, "current"));
        MaximumUser = JsonRead::ReadInt(JsonRead::Find(room, "maximum"));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("JoinRoom Parsing Error : ") + e.what());
    }
}

LeaveRoom::LeaveRoom(const boost::json::value& message) {
    try {
        // Both members come from the message itself and RoomInfo is not used, so the object check
        // is made here. If reading the owner fails, UID has already been stored.
        if (!message.is_object()) throw ParseError("the message is not an object");
        UID = JsonRead::ReadString(JsonRead::Find(&message, "userid"));
        Owner = JsonRead::ReadString(JsonRead::Find(&message, "owner"));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace Velmor::UIEvent
