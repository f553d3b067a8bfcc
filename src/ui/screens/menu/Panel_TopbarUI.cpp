/*
 * Fills the top bar from the account held by UserManager and keeps it in step with account
 * updates. Init looks up the widgets, wires the buttons, subscribes AccountInfoRefresh to the
 * UINotiManager and then calls it once by hand for the first values. Each refresh reads the
 * balances anew and compares them with beforeGem and beforeCoin, which decide between writing a
 * label at once and running EffectRoutine, which writes it after the effect. The button handlers
 * only play the click sound and open other panels or popups through UIManager.
 */
#include "ui/screens/menu/Panel_TopbarUI.h"

#include <exception>

#include "account/CharItem.h"
#include "account/UserManager.h"
#include "assets/ResManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "rules/Util.h"
#include "ui/UIEvent/AccountInfoRefresh.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

// Each limit is exclusive for the level below it: 299,999,999 gives 1, while exactly 300,000,000
// fails the first test and gives 2. A balance of 3,000,000,000 or more passes every limit and
// leaves the loop as 7; a negative one gives 1. The limits must stay in ascending order, since the
// first one above the balance wins, and need 64 bits because the last exceeds a signed 32-bit
// integer.
int Panel_TopbarUI::getCharacterLavelIdx(std::int64_t coin) {
    constexpr std::int64_t LIMITS[] = {300'000'000, 600'000'000, 1'000'000'000, 1'500'000'000, 2'000'000'000,
                                       3'000'000'000};
    int level = 1;
    for (std::int64_t limit : LIMITS) {
        if (coin < limit) return level;
        ++level;
    }
    return level;
}

// An exception during the lookups is logged and ends only the try block; the subscription and
// first refresh below still run. Widgets not reached by then stay null, so later code has to test
// each pointer before use.
void Panel_TopbarUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        mLabelNickname = ScreenUtil::Find<Engine::UILabel>(this, "Top/UserInfo/Label");
        mLabelGem = ScreenUtil::Find<Engine::UILabel>(this, "Top/Gem/Label");
        mLabelCoin = ScreenUtil::Find<Engine::UILabel>(this, "Top/Coin/Label");
        mProfilePic = ScreenUtil::Find<Engine::UITexture>(this, "Top/UserInfo/ProfilePic");
        mLevelMark = ScreenUtil::Find<Engine::UISprite>(this, "Top/UserInfo/LevelMark");
        if (mLabelNickname != nullptr) mLabelNickname->SetText(UserManager::Instance().Nickname());
        // These zeros stand only until the refresh at the end of Init writes the real balances.
        if (mLabelGem != nullptr) mLabelGem->SetText("0");
        if (mLabelCoin != nullptr) mLabelCoin->SetText("0");
        mBtnAddGem = ScreenUtil::Bind(this, "Top/Gem/Btn_Add", [this] { BtnCB_AddGem(); });
        mBtnAddCoin = ScreenUtil::Bind(this, "Top/Coin/Btn_Add", [this] { BtnCB_AddCoin(); });
        mBtnMailBox = ScreenUtil::Bind(this, "Top/Btn_Message", [this] { BtnCB_MailBox(); });
        mBtnSetting = ScreenUtil::Bind(this, "Top/Btn_Settings", [this] { BtnCB_Setting(); });
        ShowProfilePicture();
        Fx_Gem = ScreenUtil::FindObject(this, "Top/Fx_Gem");
        Fx_Coin = ScreenUtil::FindObject(this, "Top/Fx_Coin");
        if (Fx_Gem != nullptr) Fx_Gem->SetActive(false);
        if (Fx_Coin != nullptr) Fx_Coin->SetActive(false);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Catch : message ") + e.what() + " / stacktrace ");
    }
    if (UINotiManager* noti = UINotiManager::Instance())
        m_Subscriptions += noti->Subscribe(this, &Panel_TopbarUI::AccountInfoRefresh);
    // Both remembered balances are still -1 on a first Init, so this call writes the labels
    // directly and plays no effect.
    AccountInfoRefresh(UIEvent::AccountInfoRefresh());
}

// Follows the account's CharUid to its inventory item, the item's id to the table record, and the
// record's Sprite to a texture. If a link is missing, the method returns and the picture shown so
// far stays.
void Panel_TopbarUI::ShowProfilePicture() {
    if (mProfilePic == nullptr) return;
    const UserManager* user = &UserManager::Instance();
    const CharItem* item = user->GetCharItem(user->CharUid());
    if (item == nullptr) return;
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(item->id);
    if (it == table.end()) return;
    if (auto picture = ResManager::Instance().LoadTexture("Texture/" + it->second.Sprite))
        mProfilePic->SetTexture(picture->DeviceTexture());
}

// The event serves only as a signal: its content is ignored and everything is read from
// UserManager. The level mark and picture are renewed on every call, whether or not a balance
// changed.
void Panel_TopbarUI::AccountInfoRefresh(const UIEvent::AccountInfoRefresh& e) {
    (void)e;
    const UserManager* user = &UserManager::Instance();
    if (mLevelMark != nullptr) {
        mLevelMark->SetSpriteName("level_s_" + std::to_string(getCharacterLavelIdx(user->Coin())));
        mLevelMark->MakePixelPerfect();
    }
    ShowProfilePicture();
    const std::int64_t gem = user->Gem();
    // With beforeGem 100 and a new balance of 150 on an active panel, the effect starts and the
    // label keeps its old text until the routine ends. A first value (beforeGem is -1), an equal
    // or lower balance, or an inactive panel takes the else branch and shows the number
    // immediately.
    if (beforeGem != -1 && beforeGem < gem && isActiveAndEnabled()) StartCoroutine(EffectRoutine(Fx_Gem, mLabelGem, true));
    else if (mLabelGem != nullptr) mLabelGem->SetText(Common::Util::ConvertDollar(gem));
    // Stored only after the comparison; stored earlier, a rise could never be detected.
    beforeGem = gem;
    const std::int64_t coin = user->Coin();
    if (beforeCoin != -1 && beforeCoin < coin && isActiveAndEnabled())
        StartCoroutine(EffectRoutine(Fx_Coin, mLabelCoin, false));
    else if (mLabelCoin != nullptr) mLabelCoin->SetText(Common::Util::ConvertDollar(coin));
    beforeCoin = coin;
}

// Serves both balances: `gem` selects which one is written at the end. A null fx or label is
// skipped, so a layout without the effect object still gets its number after the wait.
Engine::Routine Panel_TopbarUI::EffectRoutine(Engine::GameObject* fx, Engine::UILabel* label, bool gem) {
    if (fx != nullptr) fx->SetActive(true);
    co_await Engine::WaitForSeconds(FX_SECONDS);
    if (fx != nullptr) fx->SetActive(false);
    // The balance is read after the wait, not passed in, so a further change during the effect is
    // included in the text.
    const UserManager* user = &UserManager::Instance();
    if (label != nullptr) label->SetText(Common::Util::ConvertDollar(gem ? user->Gem() : user->Coin()));
}

void Panel_TopbarUI::InfoPopup(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, title, text), UILocation::Center);
}

// The string is one of the tab names in Panel_Store::TABS.
void Panel_TopbarUI::BtnCB_AddGem() {
    ScreenUtil::ClickSound();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelStore(std::make_shared<UIStorePanelData>("Gem"));
}

void Panel_TopbarUI::BtnCB_AddCoin() {
    ScreenUtil::ClickSound();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelStore(std::make_shared<UIStorePanelData>("Coin"));
}

void Panel_TopbarUI::BtnCB_MailBox() {
    InfoPopup("MailBox", "MailBox");
    ScreenUtil::ClickSound();
}

void Panel_TopbarUI::BtnCB_Setting() {
    ScreenUtil::ClickSound();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelSetting(nullptr);
}

void Panel_TopbarUI::BtnCB_AddMoney() {
    InfoPopup("Shop", "Shop");
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
