/*
 * Shows the rooms still waiting for players as slots in a grid. Opening the panel and each refresh
 * notice lead to the same routine, which empties the grid and fills it again from RoomManager. A
 * panel that is not active records the need in one flag, and OnEnable then runs the routine once,
 * however many notices came in meanwhile.
 */
#include "ui/screens/lobby/LobbyUI.h"

#include <charconv>

#include "account/Room.h"
#include "account/RoomManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "net/Server.h"
#include "ui/UIEvent/RoomListRefresh.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/lobby/LobbyRoomSlotData.h"

namespace Velmor {
namespace {

// A room state that reads as the whole number 0 (READY); anything else, or no number, is not.
bool IsWaitingRoom(const std::string& state) {
    // Starts at -1 so that unparsed text cannot pass for 0. "0" is accepted; "", "1" and "0x" are
    // not, the last because parsing stops before the end.
    int value = -1;
    const char* end = state.data() + state.size();
    auto [ptr, ec] = std::from_chars(state.data(), end, value);
    return ec == std::errc() && ptr == end && value == 0;
}

}  // namespace

void LobbyUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    if (UINotiManager* noti = UINotiManager::Instance()) m_Subscriptions += noti->Subscribe(this, &LobbyUI::RoomListRefreshFunc);
    ScreenUtil::Bind(this, "Contents/Btn_CreateRoom", [this] { BTN_CreateRoom(); });
    ScreenUtil::Bind(this, "Contents/Btn_QuickStart", [this] { BTN_QuickStart(); });
    ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { BTN_Exit(); });
    grid = ScreenUtil::Find<Engine::UIGrid>(this, "Contents/Scroll View/Grid");
    // Init runs before the panel is placed; a panel that cannot run routines yet lists its rooms
    // as soon as it becomes active.
    if (isActiveAndEnabled()) StartCoroutine(InitRoomList());
    else m_ListPending = true;
}

void LobbyUI::OnEnable() {
    if (m_ListPending) {
        // Cleared before the routine starts, so the next activation does not rebuild the list
        // again without a new request.
        m_ListPending = false;
        StartCoroutine(InitRoomList());
    }
}

// The notice serves purely as a signal; the rooms themselves are read from RoomManager.
void LobbyUI::RoomListRefreshFunc(const UIEvent::RoomListRefresh& e) {
    (void)e;
    if (isActiveAndEnabled()) StartCoroutine(InitRoomList());
    else m_ListPending = true;
}

// There is no wait between emptying and filling, so two refreshes close together cannot mix their
// entries: the later one removes what the earlier one added.
Engine::Routine LobbyUI::InitRoomList() {
    if (grid != nullptr) {
        Engine::Transform* t = grid->transform();
        // The pointers are copied first because detaching a child changes the very list that would
        // be walked.
        std::vector<Engine::GameObject*> children;
        for (const auto& child : t->gameObject()->childObjects()) children.push_back(child.get());
        for (Engine::GameObject* child : children) {
            Engine::Log::Info("delete child >>>>>>>>>>>>>" + child->name());
            Engine::Destroy(child);
        }
        // Detaching takes the old entries out of the grid at once, so the later Reposition
        // arranges just the new slots.
        for (Engine::GameObject* child : children) child->transform()->SetParent(nullptr, false);
    }
    RoomManager* rooms = &RoomManager::Instance();
    for (int i = 0; i < rooms->GetRoomCount(); ++i) {
        const Room* room = rooms->GetRoomWithIndex(i);
        if (room == nullptr) continue;
        Engine::Log::Info(room->state);
        if (!IsWaitingRoom(room->state)) continue;
        auto slot = std::make_shared<LobbyRoomSlotData>(room->id, room->title, room->RoomNum, room->buyin,
                                                        room->currentUser, room->maximumUser);
        if (UIManager* ui = UIManager::Instance(); ui != nullptr && grid != nullptr)
            ui->CreateSlot(SLOT_RESOURCE, slot, grid->transform());
    }
    // The layout waits for the end of the frame, after the new slots have been created.
    co_await Engine::WaitForEndOfFrame();
    if (grid != nullptr) grid->Reposition();
    co_await Engine::WaitForEndOfFrame();
}

void LobbyUI::BTN_CreateRoom() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelRoomCreate(nullptr, UILocation::Center);
    ScreenUtil::ClickSound();
}

void LobbyUI::BTN_QuickStart() { ScreenUtil::ClickSound(); }

// Sends the leave request but does not hide the panel itself.
void LobbyUI::BTN_Exit() {
    if (Server* server = Server::Instance()) server->LeaveLobby();
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
