#pragma once
// The ready room ("Panel_Ready"): the room's four seats with nickname, character picture, ready
// and owner marks, and the ready, start and exit buttons. It follows the room through the UI
// notifications MakeRoom, JoinRoom, EnterRoom, LeaveRoom, ReadyState and ReadyAll.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ListenerBus.h"
#include "net/PlayerData.h"
#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {
namespace UIEvent {
class MakeRoom;
class JoinRoom;
class EnterRoom;
class LeaveRoom;
class ReadyState;
class ReadyAll;
}  // namespace UIEvent

class Panel_Ready : public UIBase {
public:
    static constexpr int SlotSize = 4;
    // String-table keys: the status lines and an empty seat's caption.
    static constexpr const char* WAITING_START = "Waiting for the start...";
    static constexpr const char* WAITING_PLAYER = "Waiting for player...";
    static constexpr const char* EMPTY_SEAT = "Wait...";

    // One seat.
    class UserSlot {
    public:
        void Init(Engine::Transform* trans);
        void Enter(const PlayerData& data);
        void Exit();
        void Lock();
        void Ready(bool bReady);
        std::string GetUID() const;

        std::optional<PlayerData> UserData;
        Engine::UISprite* UserPic = nullptr;
        Engine::UISprite* ReadyObj = nullptr;
        Engine::UILabel* NickName = nullptr;
        Engine::GameObject* OwnerObj = nullptr;
        Engine::Transform* trans = nullptr;
    };

    void Init(std::shared_ptr<UIData> data) override;
    void UpdateStatus(const std::string& status, const std::string& msg = {});
    void OnClickReady();
    void OnClickStart();
    void OnClickExit();

    void UIMakeRoom(const UIEvent::MakeRoom& e);
    void UIJoinRoom(const UIEvent::JoinRoom& e);
    void UIEnterRoom(const UIEvent::EnterRoom& e);
    void UILeaveRoom(const UIEvent::LeaveRoom& e);
    void UIReadyState(const UIEvent::ReadyState& e);
    void UIReadyAll(const UIEvent::ReadyAll& e);

    std::array<UserSlot, SlotSize> Slot{};
    std::int32_t SlotCount = 0;
    Engine::UIButton* BtnExit = nullptr;
    Engine::UIButton* BtnReady = nullptr;
    Engine::UIButton* BtnStart = nullptr;
    Engine::GameObject* MessageObj = nullptr;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    void OpenSeats();
    void SeatEveryPlayer();
    void Seat(const PlayerData& player);
    static void RaiseReadyState();
};

}  // namespace Velmor
