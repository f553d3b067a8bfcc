#pragma once
// The lobby's list of rooms and every server message about rooms, including the player's own:
// made, joined, entered by others, left by others, exited. For the own room it fills the game
// manager's room fields and player table, opens the ready room and raises UI notifications.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "account/Room.h"
#include "core/ListenerBus.h"
#include "core/Singleton.h"

namespace Velmor {

class CreateRoom;
class MakeRoom;
class UpdateRoom;
class LeaveRoom;
class EnterRoom;
class ExitRoom;
class DeleteRoom;
class JoinRoom;

class RoomManager : public Singleton<RoomManager> {
public:
    // Empties the list and registers the room listeners.
    void Init();

    // Replaces the whole list (null: an empty list). A room named twice keeps its first entry.
    void Parse(const boost::json::array* node);
    // Adds a room, or replaces it and moves it to the end of the list.
    void ParseOne(const boost::json::object& node);
    // The room, or null (logged).
    Room* Find(const std::string& id);
    Room* GetRoomWithIndex(int idx);
    int GetRoomCount() const { return static_cast<int>(mRoomList.size()); }
    // Removes a room and raises RoomListRefresh; an unknown one is logged.
    void DeleteRoom(const std::string& id);

    void CreateRoomFunc(const Velmor::CreateRoom& e);
    void MakeRoomFunc(const Velmor::MakeRoom& e);
    void UpdateRoomFunc(const Velmor::UpdateRoom& e);
    void LeaveRoomFunc(const Velmor::LeaveRoom& e);
    void EnterRoomFunc(const Velmor::EnterRoom& e);
    void ExitRoomFunc(const Velmor::ExitRoom& e);
    void DestroyRoonFunc(const Velmor::DeleteRoom& e);
    void JoinRoomFunc(const Velmor::JoinRoom& e);

private:
    friend class Singleton<RoomManager>;
    RoomManager() = default;

    std::vector<std::string> roomIndexs;
    std::unordered_map<std::string, Room> mRoomList;
    // Its server-event listeners, unregistered when the manager goes.
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
