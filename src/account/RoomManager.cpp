/*
 * Keeps the lobby's rooms and applies room messages to them and to the game manager. roomIndexs
 * holds the ids in list order and mRoomList the rooms by id; both must hold the same ids, each
 * once, because GetRoomCount counts one and GetRoomWithIndex walks the other. Messages about the
 * player's own room update the game manager first and raise their notification last, so listeners
 * find the new data in place.
 */
#include "account/RoomManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/KeepFirst.h"
#include "net/EventManager.h"
#include "net/records/CreateRoom.h"
#include "net/records/DeleteRoom.h"
#include "net/records/EnterRoom.h"
#include "net/records/ExitRoom.h"
#include "net/records/JoinRoom.h"
#include "net/records/LeaveRoom.h"
#include "net/records/MakeRoom.h"
#include "net/records/UpdateRoom.h"
#include "net/Server.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
void RaiseUI(const UINotification& e) {
    // Without a notification bus the event is dropped, not queued.
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}

// The player's own room as a "makeroom" or "joinroom" answer describes it.
struct OwnRoom {
    // The reference members point into the answer being handled, so an OwnRoom is good only for
    // the FillOwnRoom call and must not be stored.
    const std::string& map;
    const std::string& owner;
    const std::string& id;
    std::int64_t buyIn;
    std::int32_t maximum;
    std::int32_t current;
    const std::optional<std::vector<PlayerData>>& players;
};

void FillOwnRoom(GameManager& gm, const OwnRoom& room) {
    gm.MapID = room.map;
    gm.OwnerID = room.owner;
    gm.GameID = room.id;
    gm.BuyIn = room.buyIn;
    gm.Maxium = room.maximum;
    gm.Current = room.current;
    // Players are added to the table as it stands, and no list leaves it untouched, so a caller
    // that wants a fresh table clears it first.
    if (room.players)
        for (const PlayerData& player : FirstOf(*room.players, GameManager::MAX_PLAYERS, "[Room]"))
            gm.SetUserData(player, player.ID);
}
}  // namespace

void RoomManager::Init() {
    roomIndexs.clear();
    mRoomList.clear();
    EventManager& bus = EventManager::Instance();
    m_Subscriptions += bus.Subscribe(this, &RoomManager::CreateRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::MakeRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::UpdateRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::LeaveRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::EnterRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::ExitRoomFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::DestroyRoonFunc);
    m_Subscriptions += bus.Subscribe(this, &RoomManager::JoinRoomFunc);
}

void RoomManager::Parse(const boost::json::array* node) {
    roomIndexs.clear();
    mRoomList.clear();
    if (node == nullptr) return;
    std::int32_t position = 0;
    for (const boost::json::value& entry : *node) {
        ++position;
        Room room(entry);
        // A repeated id is skipped but still uses up its position: for the ids A, A, B, room A
        // gets RoomNum 1 and B gets RoomNum 3, though B sits at index 1.
        if (mRoomList.count(room.id) != 0) continue;
        room.RoomNum = position;
        // The id is copied here before the room is moved into the map on the next line.
        roomIndexs.push_back(room.id);
        mRoomList.emplace(room.id, std::move(room));
    }
}

void RoomManager::ParseOne(const boost::json::object& node) {
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // called node.
    Room room{boost::json::value(node)};
    // The old entry must leave both containers, or the id would stand twice in roomIndexs and
    // emplace would keep the old room. The replacement is built from the message alone, so its
    // RoomNum falls back to 0.
    if (mRoomList.erase(room.id) != 0) roomIndexs.erase(std::remove(roomIndexs.begin(), roomIndexs.end(), room.id), roomIndexs.end());
    roomIndexs.push_back(room.id);
    mRoomList.emplace(room.id, std::move(room));
}

// The pointer survives the adding of other rooms, but not the removal of this one; an update
// counts as a removal, since ParseOne erases the entry before adding it again.
Room* RoomManager::Find(const std::string& id) {
    auto it = mRoomList.find(id);
    if (it == mRoomList.end()) {
        Engine::Log::Warning("[RoomManager.Find] Not found room Ids : " + id);
        return nullptr;
    }
    return &it->second;
}

Room* RoomManager::GetRoomWithIndex(int idx) {
    // The test for a negative index must come before the cast to size_t, which would turn -1 into
    // a huge number.
    if (idx < 0 || idx >= static_cast<int>(roomIndexs.size())) return nullptr;
    auto it = mRoomList.find(roomIndexs[static_cast<std::size_t>(idx)]);
    return it == mRoomList.end() ? nullptr : &it->second;
}

// `id` must not refer to a string stored in the list itself, because the first erase would destroy
// it before roomIndexs is searched.
void RoomManager::DeleteRoom(const std::string& id) {
    if (mRoomList.erase(id) == 0) {
        Engine::Log::Warning("[RoomManager.DestroyRoom] Not found room Ids : " + id);
        return;
    }
    roomIndexs.erase(std::remove(roomIndexs.begin(), roomIndexs.end(), id), roomIndexs.end());
    RaiseUI(UIEvent::RoomListRefresh());
}

void RoomManager::CreateRoomFunc(const Velmor::CreateRoom& e) {
    if (const boost::json::object* room = e.GetRoom()) ParseOne(*room);
    RaiseUI(UIEvent::RoomListRefresh());
}

// An update for a room not yet listed adds it, and a message without a room object leaves the list
// alone but still raises the refresh.
void RoomManager::UpdateRoomFunc(const Velmor::UpdateRoom& e) {
    if (const boost::json::object* room = e.GetRoom()) ParseOne(*room);
    RaiseUI(UIEvent::RoomListRefresh());
}

void RoomManager::DestroyRoonFunc(const Velmor::DeleteRoom& e) {
    if (!e.IsSuccess()) return;
    DeleteRoom(e.RoomId());
}

void RoomManager::MakeRoomFunc(const Velmor::MakeRoom& e) {
    Engine::Log::Info("ENTERROOM");
    GameManager* gm = GameManager::Instance();
    // This comes before the success test, so a failed answer can also empty the player table.
    if (gm != nullptr && e.ResetsPlayerTable()) gm->ClearUserData();
    if (!e.IsSuccess() || gm == nullptr) return;
    FillOwnRoom(*gm, {e.Map, e.Owner, e.RoomID, e.BuyIn, e.Maximum, e.CurrentUser, e.HudDatas()});
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowUI_PanelReadyUI();
        ui->HideUI_PanelMainUI(false);
    }
    RaiseUI(UIEvent::MakeRoom(e.getRawData()));
}

void RoomManager::JoinRoomFunc(const Velmor::JoinRoom& e) {
    if (!e.IsSuccess()) {
        Engine::Log::Warning("[UIManager.JoinRoomFunc] Unknown reason : " + EnumName(e.GetReason()));
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    // The table is emptied only after success is known, so a refused join keeps the players
    // already there.
    gm->ClearUserData();
    FillOwnRoom(*gm, {e.Map, e.OwnerID, e.RoomID, e.BuyIn, e.Maximum, e.Current, e.HudDatas()});
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_PanelLobby(true);
        ui->ShowUI_PanelReadyUI();
        ui->HideUI_PanelMainUI(false);
    }
    RaiseUI(UIEvent::JoinRoom(e.getRawData()));
}

void RoomManager::EnterRoomFunc(const Velmor::EnterRoom& e) {
    Engine::Log::Info("ENTERROOM");
    GameManager* gm = GameManager::Instance();
    // A successful answer is a fresh picture of the room; a failed one changes nothing.
    if (!e.IsSuccess() || gm == nullptr) return;
    // Without a reset the players in the message join those already in the table.
    if (e.ResetsPlayerTable()) gm->ClearUserData();
    if (e.HudDatas())
        for (const PlayerData& player : FirstOf(*e.HudDatas(), GameManager::MAX_PLAYERS, "[EnterRoom]"))
            gm->SetUserData(player, player.ID);
    gm->OwnerID = e.OwnerID;
    RaiseUI(UIEvent::EnterRoom(e.GetRawData()));
}

void RoomManager::LeaveRoomFunc(const Velmor::LeaveRoom& e) {
    Engine::Log::Info("LEAVEROOM");
    if (!e.IsSuccess()) return;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    gm->RemoveUserData(e.UID());
    // The owner is taken from the message each time, since the one who left may have been the
    // owner.
    gm->OwnerID = e.Owner();
    RaiseUI(UIEvent::LeaveRoom(e.GetRawData()));
}

void RoomManager::ExitRoomFunc(const Velmor::ExitRoom& e) {
    (void)e;
    // Each manager is tested on its own, so a missing one does not stop the return to the main
    // panel or the request to enter the lobby.
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr) gm->ClearUserData();
    Engine::Log::Info("EXITROOM");
    if (gm != nullptr) gm->GameEnd();
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>());
        ui->ShowUI_PanelTopBar();
    }
    if (Server* server = Server::Instance()) server->EnterLobby();
}

}  // namespace Velmor
