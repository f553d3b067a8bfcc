#pragma once
// The lobby ("Panel_RoomLists"): the rooms waiting for players, one "Slot_RoomInfo" entry each,
// rebuilt on every RoomListRefresh; buttons to create a room, quick start and leave the lobby.
#include <memory>

#include "core/ListenerBus.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"

namespace Engine {
class UIGrid;
}

namespace Velmor {
namespace UIEvent {
class RoomListRefresh;
}

class LobbyUI : public UIBase {
public:
    static constexpr const char* SLOT_RESOURCE = "UIPrefab/Slot_RoomInfo";

    void Init(std::shared_ptr<UIData> data) override;
    void BTN_CreateRoom();
    void BTN_QuickStart();
    void BTN_Exit();
    void RoomListRefreshFunc(const UIEvent::RoomListRefresh& e);
    Engine::Routine InitRoomList();

    Engine::UIGrid* grid = nullptr;

protected:
    void OnEnable() override;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    bool m_ListPending = false;   // a refresh arrived before the panel could run routines
};

}  // namespace Velmor
