/*
 * Fills one row of the room list from its LobbyRoomSlotData and sends a join request for that room
 * when the button is pressed. Init keeps the room's id in mRoomId, which OnClickJoin uses later,
 * so Init has to come first.
 */
#include "ui/screens/lobby/slot_Lobby.h"

#include <charconv>
#include <exception>

#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "net/Server.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/lobby/LobbyRoomSlotData.h"

namespace Velmor {

std::string slot_Lobby::FormatBuyIn(const std::string& buyin) {
    std::int64_t value = 0;
    const char* end = buyin.data() + buyin.size();
    // Both checks are needed: "12a" parses as 12 but stops before the end, while an empty or too
    // large number sets ec. Such texts keep their own form, so "12a" becomes "$12a" and "1500000"
    // becomes "$1,500,000".
    auto [ptr, ec] = std::from_chars(buyin.data(), end, value);
    if (ec != std::errc() || ptr != end) return "$" + buyin;
    return "$" + ScreenUtil::ThousandsOrEmpty(value);
}

void slot_Lobby::Init(std::shared_ptr<SlotData> data) {
    try {
        la_Title = ScreenUtil::Find<Engine::UILabel>(this, "Title/Label_Title");
        la_RoomNum = ScreenUtil::Find<Engine::UILabel>(this, "Label_Num");
        // Both pointers name the same label, so the clearing below has to come after the room
        // number is written.
        LabelIndex = la_RoomNum;
        la_BuyIn = ScreenUtil::Find<Engine::UILabel>(this, "Label_buyin");
        la_Member = ScreenUtil::Find<Engine::UILabel>(this, "Label_member");
        btn_join = ScreenUtil::Bind(this, "Btn_Join", [this] { OnClickJoin(); });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("slot_Lobby: ") + e.what());
    }
    const auto* room = dynamic_cast<const LobbyRoomSlotData*>(data.get());
    if (room == nullptr) return;
    mRoomId = room->RoomId();
    if (la_RoomNum != nullptr) la_RoomNum->SetText(std::to_string(room->RoomNum()));
    if (la_Title != nullptr) la_Title->SetText(room->Title());
    if (la_Member != nullptr)
        la_Member->SetText(std::to_string(room->CurrentUser()) + "/" + std::to_string(room->MaximumUser()));
    if (la_BuyIn != nullptr) la_BuyIn->SetText(FormatBuyIn(room->buyin()));
    // The room number is not shown.
    if (LabelIndex != nullptr) LabelIndex->SetText("");
    if (btn_join != nullptr) btn_join->SetIsEnabled(room->CurrentUser() < room->MaximumUser());
}

void slot_Lobby::OnClickJoin() {
    if (Server* server = Server::Instance()) server->JoinRoom(mRoomId);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
