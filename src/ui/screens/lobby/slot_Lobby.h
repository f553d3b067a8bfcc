#pragma once
// One room of the lobby list ("Slot_RoomInfo"): title, stake, seats taken of seats, and a join
// button that is enabled only while a seat is free.
#include <memory>
#include <string>

#include "ui/SlotBase.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Velmor {

class slot_Lobby : public SlotBase {
public:
    void Init(std::shared_ptr<SlotData> data) override;
    void OnClickJoin();

    // The stake as shown: "$" and the whole number with thousands separators ("$" alone for 0;
    // a text that is not a whole number is shown as it is after the "$").
    static std::string FormatBuyIn(const std::string& buyin);

    std::string mRoomId;
    Engine::UILabel* la_Title = nullptr;
    Engine::UILabel* la_RoomNum = nullptr;
    Engine::UILabel* LabelIndex = nullptr;
    Engine::UILabel* la_BuyIn = nullptr;
    Engine::UILabel* la_Member = nullptr;
    Engine::UIButton* btn_join = nullptr;
};

}  // namespace Velmor
