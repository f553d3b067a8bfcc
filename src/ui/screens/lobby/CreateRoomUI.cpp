/*
 * Collects the choices for a new room from the widgets and hands them to the server as text. Init
 * finds the widgets and binds the two buttons; nothing is cached from the player's input, so the
 * create button reads title, stake and seats at the moment of the click.
 */
#include "ui/screens/lobby/CreateRoomUI.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "net/Server.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

// Turns the displayed "$100,000" into "100000". Other characters pass through unchanged, and an
// empty label gives an empty stake.
std::string CreateRoomUI::StakeText(const std::string& label) {
    std::string out;
    for (char c : label)
        if (c != '$' && c != ',') out.push_back(c);
    return out;
}

void CreateRoomUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        la_RoomTitle = ScreenUtil::Find<Engine::UILabel>(this, "Contents/RoomTitle/Field/Label");
        la_Buyin = ScreenUtil::Find<Engine::UILabel>(this, "Contents/dropdown_buyin/Label");
        tg_Member = ScreenUtil::FindObject(this, "Contents/Player");
        ScreenUtil::Bind(this, "Contents/Btn_create", [this] { BTN_Create(); });
        ScreenUtil::Bind(this, "Contents/Btn_exit", [this] { BTN_Exit(); });
        // Two to four seats: the one-seat choice is hidden.
        if (tg_Member != nullptr)
            if (Engine::GameObject* one = tg_Member->Find("1")) one->SetActive(false);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("CreateRoomUI: ") + e.what());
    }
}

// The seat toggles are children named "1" to "4", and the lowest one that is on wins. The result
// is 1 when the group is missing or no toggle is on.
std::int32_t CreateRoomUI::GetRoomMember() const {
    if (tg_Member != nullptr) {
        for (int n = 1; n <= 4; ++n) {
            Engine::GameObject* o = tg_Member->Find(std::to_string(n));
            auto* toggle = o != nullptr ? o->GetComponent<Engine::UIToggle>() : nullptr;
            if (toggle != nullptr && toggle->value()) return n;
        }
    }
    return 1;
}

void CreateRoomUI::BTN_Create() {
    const std::string stake = StakeText(la_Buyin != nullptr ? la_Buyin->text() : std::string());
    const std::string title = la_RoomTitle != nullptr ? la_RoomTitle->text() : std::string();
    const std::string seats = std::to_string(GetRoomMember());
    if (Server* server = Server::Instance()) server->CreateRoom(title, stake, seats, MAP_NAME);
    // Both panels are hidden right after the request, without waiting for a reply, so the inputs
    // have to be read above this point.
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_PanelRoomCreate(true);
        ui->HideUI_PanelLobby(true);
    }
    ScreenUtil::ClickSound();
}

void CreateRoomUI::BTN_Exit() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelRoomCreate(true);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
