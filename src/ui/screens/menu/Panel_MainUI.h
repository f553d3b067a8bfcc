#pragma once
// The main menu ("Panel_MainUI"): the main character as a turnable model with its name, level and
// stars, and the buttons for playing, characters, store, friends and the information popups.
// While it is active the menu model is shown and the menu music plays.
#include <memory>
#include <optional>
#include <string>

#include "core/ListenerBus.h"
#include "data/CharacterInfo.h"
#include "ui/UIBase.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {
namespace UIEvent {
class AccountInfoRefresh;
}
class UIMeshController;

class Panel_MainUI : public UIBase {
public:
    void Init(std::shared_ptr<UIData> data) override;

    void BTN_Start();
    void BTN_CharCard();
    void BTN_Shop();
    void BTN_Friends();
    void BTN_Ranking();
    void BTN_Mission();
    void BTN_Chat();
    void BTN_Info();
    void BTN_Dice();
    void BTN_Ad();
    void BTN_Banner();

    void changeMainCharacter();
    void MainUIMainCharRefreshFunc(const UIEvent::AccountInfoRefresh& e);
    void UIMeshActive(bool act);

    Engine::UIButton* RankingBtn = nullptr;
    Engine::UIButton* FriendsBtn = nullptr;
    Engine::UIButton* MissionBtn = nullptr;
    Engine::UIButton* AdBtn = nullptr;
    Engine::UIButton* ChatBtn = nullptr;
    Engine::UIButton* StartBtn = nullptr;
    Engine::UIButton* CharBtn = nullptr;
    Engine::UIButton* ShopBtn = nullptr;
    Engine::UIButton* charNameBtn = nullptr;
    Engine::UILabel* la_Charname = nullptr;
    Engine::UISprite* sp_Star = nullptr;
    Engine::UILabel* la_LV = nullptr;
    UIMeshController* UIMeshCtr = nullptr;
    std::optional<CharacterInfo> cinfo;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes the main character's record and shows its name, level, stars and model.
    void ShowMainCharacter();
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    static void InfoPopup(const std::string& title, const std::string& text);
};

}  // namespace Velmor
