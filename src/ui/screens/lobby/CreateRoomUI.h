#pragma once
// The room-creation panel ("Panel_CreateRoom"): a title, a stake from the drop-down and a number
// of seats (two to four), sent as "makeroom" on the "Basic" map.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

namespace Velmor {

class CreateRoomUI : public UIBase {
public:
    static constexpr const char* MAP_NAME = "Basic";

    void Init(std::shared_ptr<UIData> data) override;
    std::int32_t GetRoomMember() const;
    void BTN_Create();
    void BTN_Exit();

    // The stake label's text without any "$" or ",".
    static std::string StakeText(const std::string& label);

    Engine::UILabel* la_RoomTitle = nullptr;
    Engine::UILabel* la_Buyin = nullptr;
    Engine::GameObject* tg_Member = nullptr;
};

}  // namespace Velmor
