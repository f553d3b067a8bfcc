#pragma once
// The top bar ("Panel_Topbar"): nickname, profile picture, a level mark that follows the coin
// balance, and the gem and coin balances with a short effect whenever one rises.
#include <cstdint>
#include <memory>

#include "core/ListenerBus.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine

namespace Velmor {
namespace UIEvent {
class AccountInfoRefresh;
}

class Panel_TopbarUI : public UIBase {
public:
    static constexpr float FX_SECONDS = 1.0f;

    void Init(std::shared_ptr<UIData> data) override;
    void AccountInfoRefresh(const UIEvent::AccountInfoRefresh& e);

    void BtnCB_AddGem();
    void BtnCB_AddCoin();
    void BtnCB_MailBox();
    void BtnCB_Setting();
    void BtnCB_AddMoney();

    // The coin level 1 to 7 of a coin balance (the level mark "level_s_{n}").
    static int getCharacterLavelIdx(std::int64_t coin);

    Engine::UILabel* mLabelNickname = nullptr;
    Engine::UIButton* mBtnAddGem = nullptr;
    Engine::UILabel* mLabelGem = nullptr;
    Engine::UIButton* mBtnAddCoin = nullptr;
    Engine::UILabel* mLabelCoin = nullptr;
    Engine::UIButton* mBtnMailBox = nullptr;
    Engine::UIButton* mBtnSetting = nullptr;
    Engine::UITexture* mProfilePic = nullptr;
    Engine::UISprite* mLevelMark = nullptr;
    Engine::GameObject* Fx_Gem = nullptr;
    Engine::GameObject* Fx_Coin = nullptr;
    std::int64_t beforeGem = -1;
    std::int64_t beforeCoin = -1;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    void ShowProfilePicture();
    Engine::Routine EffectRoutine(Engine::GameObject* fx, Engine::UILabel* label, bool gem);
    static void InfoPopup(const std::string& title, const std::string& text);
};

}  // namespace Velmor
