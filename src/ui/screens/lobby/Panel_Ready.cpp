/*
 * Keeps the seats, buttons and status message of a waiting room in step with the room data held by
 * GameManager. Init wires listeners and buttons, finds the seat objects and hides those beyond the
 * room's size. The make, join and enter handlers take the seat count from GameManager and fill
 * seats by player position. Join, enter and leave then raise a ReadyState notice, which comes back
 * to UIReadyState to redraw the marks and choose what the player can press. GameManager must hold
 * the new data before a notice goes out, because only LeaveRoom's contents are read here.
 */
#include "ui/screens/lobby/Panel_Ready.h"

#include <exception>

#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/GameManager.h"
#include "net/Server.h"
#include "ui/UIEvent/EnterRoom.h"
#include "ui/UIEvent/JoinRoom.h"
#include "ui/UIEvent/LeaveRoom.h"
#include "ui/UIEvent/MakeRoom.h"
#include "ui/UIEvent/ReadyAll.h"
#include "ui/UIEvent/ReadyState.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {
namespace {

// Returns null for a missing root, a missing child or a child without a T; only the missing child
// is logged. Callers store the result as it is, so each use of a seat part needs its own null
// check.
template <class T>
T* ChildComponent(Engine::Transform* root, const char* path) {
    if (root == nullptr) return nullptr;
    Engine::GameObject* o = root->gameObject()->Find(path);
    if (o == nullptr) {
        Engine::Log::Warning(std::string("Panel_Ready: seat ") + root->gameObject()->name() + " has no " + path);
        return nullptr;
    }
    return o->GetComponent<T>();
}

void SetShown(Engine::Component* c, bool shown) {
    if (c != nullptr) c->gameObject()->SetActive(shown);
}

}  // namespace

// ---- seats ----

void Panel_Ready::UserSlot::Init(Engine::Transform* root) {
    // A null root is accepted: the parts then stay null and the seat's other methods skip them.
    trans = root;
    UserPic = ChildComponent<Engine::UISprite>(root, "Char");
    ReadyObj = ChildComponent<Engine::UISprite>(root, "Ready");
    NickName = ChildComponent<Engine::UILabel>(root, "Label_name");
    OwnerObj = root != nullptr ? root->gameObject()->Find("owner") : nullptr;
    SetShown(UserPic, false);
    SetShown(ReadyObj, false);
    if (OwnerObj != nullptr) OwnerObj->SetActive(false);
}

// Hides the root object, so pictures and marks switched on beneath it later stay invisible.
void Panel_Ready::UserSlot::Lock() {
    if (trans != nullptr) trans->gameObject()->SetActive(false);
}

// Opening or filling a seat never shows a locked one: a room's seats beyond its size stay hidden
// for the whole life of the panel.
void Panel_Ready::UserSlot::Exit() {
    // Cleared before Ready(false) below, which reads UserData to decide on the owner mark; with
    // the old player still there, the mark could stay on an empty seat.
    UserData.reset();
    if (NickName != nullptr) NickName->SetText(TableManager::Instance().Localize(EMPTY_SEAT));
    SetShown(UserPic, false);
    Ready(false);
}

// Stores a copy of the player, so later changes to GameManager's record reach the seat only
// through another Enter or a Ready call.
void Panel_Ready::UserSlot::Enter(const PlayerData& data) {
    UserData = data;
    SetShown(UserPic, true);
    const auto& table = TableManager::Instance().CharacterInfos();
    // A character id without a table record leaves the sprite as it was, while nickname and marks
    // are still updated.
    if (const auto it = table.find(data.CharID); it != table.end() && UserPic != nullptr) {
        UserPic->SetSpriteName(it->second.Sprite);
        UserPic->MakePixelPerfect();
    }
    if (NickName != nullptr) NickName->SetText(data.Nickname);
    Ready(data.ReadyState == GameReady::Set);
}

// Also recomputes the owner mark from GameManager's current OwnerID, so a change of owner shows up
// with the next Ready call on the seat.
void Panel_Ready::UserSlot::Ready(bool bReady) {
    SetShown(ReadyObj, bReady);
    if (OwnerObj != nullptr) {
        const GameManager* game = GameManager::Instance();
        OwnerObj->SetActive(UserData.has_value() && game != nullptr && UserData->ID == game->OwnerID);
    }
}

// An empty seat answers with an empty string, so callers comparing ids need not test UserData for
// safety.
std::string Panel_Ready::UserSlot::GetUID() const { return UserData ? UserData->ID : std::string(); }

// ---- panel ----

void Panel_Ready::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        if (UINotiManager* noti = UINotiManager::Instance()) {
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UIMakeRoom);
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UIEnterRoom);
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UIJoinRoom);
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UILeaveRoom);
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UIReadyState);
            m_Subscriptions += noti->Subscribe(this, &Panel_Ready::UIReadyAll);
        }
        BtnExit = ScreenUtil::Bind(this, "Btn_Exit", [this] { OnClickExit(); });
        BtnReady = ScreenUtil::Bind(this, "Btn_Ready", [this] { OnClickReady(); });
        BtnStart = ScreenUtil::Bind(this, "Btn_Start", [this] { OnClickStart(); });
        MessageObj = ScreenUtil::FindObject(this, "Waiting");
        const GameManager* game = GameManager::Instance();
        // Without a GameManager the count is 0 and every seat gets locked. With 3, Slot1 to Slot3
        // are opened and Slot4 is hidden.
        const int seats = game != nullptr ? game->Maxium : 0;
        for (int i = 0; i < SlotSize; ++i) {
            Engine::GameObject* root = ScreenUtil::FindObject(this, "User_Info/Contents/Slots/Slot" + std::to_string(i + 1));
            UserSlot& seat = Slot[static_cast<std::size_t>(i)];
            seat.Init(root != nullptr ? root->transform() : nullptr);
            if (i < seats) seat.Exit();
            else seat.Lock();
        }
    } catch (const std::exception& e) {
        // An exception ends the wiring at the point it was thrown; listeners and buttons set up
        // before that stay in place.
        Engine::Log::Error(std::string("Panel_Ready: ") + e.what());
    }
}

// Hides both buttons and the message first, so at most one of them is visible afterwards. An
// unknown or empty status therefore just clears the area.
void Panel_Ready::UpdateStatus(const std::string& status, const std::string& msg) {
    SetShown(BtnReady, false);
    SetShown(BtnStart, false);
    if (MessageObj != nullptr) MessageObj->SetActive(false);
    if (status == "ready") {
        SetShown(BtnReady, true);
    } else if (status == "ready_all") {
        SetShown(BtnStart, true);
    } else if (status == "message" && MessageObj != nullptr) {
        MessageObj->SetActive(true);
        // The lookup needs exactly this spelling of the child's name; if it isn't found, the
        // message object shows with its text unchanged.
        if (Engine::GameObject* l = MessageObj->Find("Lable"))
            if (auto* label = l->GetComponent<Engine::UILabel>()) label->SetText(TableManager::Instance().Localize(msg));
    }
}

// Bounded by SlotSize as well as SlotCount, since the room's size comes from GameManager and could
// exceed the array.
void Panel_Ready::OpenSeats() {
    for (int i = 0; i < SlotCount && i < SlotSize; ++i) Slot[static_cast<std::size_t>(i)].Exit();
}

void Panel_Ready::Seat(const PlayerData& player) {
    // Position is used as an array index, so anything outside 0 to 3 is dropped.
    if (player.Position < 0 || player.Position >= SlotSize) return;
    Slot[static_cast<std::size_t>(player.Position)].Enter(player);
}

void Panel_Ready::SeatEveryPlayer() {
    if (GameManager* game = GameManager::Instance())
        for (const auto& [uid, player] : game->UserDatas()) Seat(player);
}

void Panel_Ready::RaiseReadyState() {
    if (UINotiManager* noti = UINotiManager::Instance()) noti->Raise(UIEvent::ReadyState());
}

void Panel_Ready::UIMakeRoom(const UIEvent::MakeRoom& e) {
    (void)e;
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    SlotCount = game->Maxium;
    OpenSeats();
    // The local player is known by the account's id from the login answer (which a server need
    // not make the guest code).
    if (const PlayerData* me = game->GetMyUserData()) {
        Seat(*me);
        // Shows the ready mark whatever ReadyState the record holds, overriding what Seat has just
        // set.
        if (me->Position >= 0 && me->Position < SlotSize) Slot[static_cast<std::size_t>(me->Position)].Ready(true);
    }
}

void Panel_Ready::UIJoinRoom(const UIEvent::JoinRoom& e) {
    (void)e;
    if (GameManager* game = GameManager::Instance()) SlotCount = game->Maxium;
    // Seats are filled without being emptied first, so those that no player in GameManager claims
    // keep their present contents.
    SeatEveryPlayer();
    RaiseReadyState();
}

void Panel_Ready::UIEnterRoom(const UIEvent::EnterRoom& e) {
    (void)e;
    if (GameManager* game = GameManager::Instance()) SlotCount = game->Maxium;
    // Emptying comes first, so a seat whose former occupant is no longer in GameManager does not
    // keep the old name and picture.
    OpenSeats();
    SeatEveryPlayer();
    RaiseReadyState();
}

void Panel_Ready::UILeaveRoom(const UIEvent::LeaveRoom& e) {
    for (auto& seat : Slot)
        if (seat.GetUID() == e.UID) seat.Exit();
    // The new owner must be stored before the notice is raised: UIReadyState calls Ready on the
    // occupied seats, and that reads OwnerID to move the owner mark.
    if (GameManager* game = GameManager::Instance()) game->OwnerID = e.Owner;
    RaiseReadyState();
}

void Panel_Ready::UIReadyState(const UIEvent::ReadyState& e) {
    (void)e;
    UpdateStatus("");
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // Players are matched to seats by id, not by position, and only the marks change; the
    // ReadyState inside the seat's own copy is left alone.
    for (const auto& [uid, player] : game->UserDatas())
        for (auto& seat : Slot)
            if (seat.UserData && seat.GetUID() == player.ID) seat.Ready(player.ReadyState == GameReady::Set);
    if (game->IsAllReady()) {
        UpdateStatus("message", WAITING_START);
        return;
    }
    const PlayerData* me = game->GetMyUserData();
    // A local player missing from GameManager is treated as not ready and is offered the ready
    // button.
    if (me == nullptr || me->ReadyState != GameReady::Set) UpdateStatus("ready");
    else UpdateStatus("message", WAITING_PLAYER);
}

void Panel_Ready::UIReadyAll(const UIEvent::ReadyAll& e) {
    (void)e;
    UpdateStatus("ready_all");
}

void Panel_Ready::OnClickReady() {
    GameManager* game = GameManager::Instance();
    if (const PlayerData* me = game != nullptr ? game->GetMyUserData() : nullptr) {
        // Sends the opposite of the state GameManager holds: Set becomes Init, anything else
        // becomes Set. The local record is not changed here.
        if (Server* server = Server::Instance())
            server->READY_GAME(me->ReadyState != GameReady::Set ? GameReady::Set : GameReady::Init);
    }
    ScreenUtil::ClickSound();
    // Replaces the button with the waiting text without waiting for an answer; the next ReadyState
    // notice redraws it from GameManager's data.
    UpdateStatus("message", WAITING_PLAYER);
}

void Panel_Ready::OnClickStart() {
    if (Server* server = Server::Instance()) server->START_GAME();
    ScreenUtil::ClickSound();
}

void Panel_Ready::OnClickExit() {
    Engine::Log::Info("RoomExit BTN Click");
    if (Server* server = Server::Instance()) server->ExitRoom();
    ScreenUtil::ClickSound();
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelReadyUI(true);
}

}  // namespace Velmor
