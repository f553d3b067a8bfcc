/*
 * Shows the ways off the island with their costs and sends the one chosen. Init binds the buttons
 * first, then fills the labels and disables what the record's owner cannot use. Each click handler
 * goes through Choose, which sends REQ_JAIL with a JailSolution number and hides the panel.
 */
#include "ui/screens/decision/Panel_Escape.h"

#include <exception>

#include "core/CardCode.h"
#include "core/JailSolution.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/GameManager.h"
#include "net/PlayerData.h"
#include "net/Server.h"
#include "rules/Util.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_Escape::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        btn_dice = ScreenUtil::Bind(this, "Contents/Btns/Btn_Dice", [this] { OnDice(); });
        btn_money = ScreenUtil::Bind(this, "Contents/Btns/Btn_Money", [this] { OnMoney(); });
        btn_card = ScreenUtil::Bind(this, "Contents/Btns/Btn_Card", [this] { OnCard(); });
        la_dice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Btns/Btn_Dice/Label");
        la_money = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Btns/Btn_Money/Label");
        la_card = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Btns/Btn_Card/Label");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_Escape: ") + e.what());
    }
    const auto* record = dynamic_cast<const UIEscapePanelData*>(data.get());
    // Without its record the panel keeps its existing label texts and button states, and the bound
    // buttons still send their choice.
    if (record == nullptr) return;
    // The string table's keys (in English: "Escape with money\n({0})", "Escape with dice\n({0})",
    // "Escape with Card").
    SetText(la_money, Format(Tr("돈으로 탈출\n({0})"), Common::Util::ConvertDollar(record->EscapeMarble())));
    SetText(la_dice, Format(Tr("주사위로 탈출\n({0})"), record->Dice()));
    SetText(la_card, Tr("카드로 탈출"));
    GameManager* game = GameManager::Instance();
    // The cash checked is that of the player named in the record, looked up by id, not simply that
    // of the local player.
    const PlayerData* owner = game != nullptr ? game->GetUserDataReferUID(record->Owner()) : nullptr;
    // Cash equal to the price is enough: 500 against a price of 500 leaves the button usable. An
    // owner who is not found disables it.
    Usable(btn_money, owner != nullptr && owner->Marble >= record->EscapeMarble());
    Usable(btn_card, record->Card() != CardCode::EMPTY);
}

// Works one way for the sprite: a disabled button gets the grey one, while an enabled button keeps
// the sprite it has. The null check guards the call to gameObject().
void Panel_Escape::Usable(Engine::UIButton* button, bool usable) {
    SetEnabled(button, usable);
    if (!usable && button != nullptr)
        if (auto* sprite = button->gameObject()->GetComponent<Engine::UISprite>()) sprite->SetSpriteName(GRAY);
}

void Panel_Escape::OnDice() { Choose(static_cast<int>(JailSolution::DICE), "Escape Dice Btn Click"); }
void Panel_Escape::OnMoney() { Choose(static_cast<int>(JailSolution::USING_MARBLE), "Escape Money Btn Click"); }
void Panel_Escape::OnCard() { Choose(static_cast<int>(JailSolution::USING_ITEM), "Escape Card Btn Click"); }

// The request goes out before the panel is hidden. With no server object the choice is not sent,
// but the panel still closes.
void Panel_Escape::Choose(int solution, const char* log) {
    if (Server* net = Net()) net->REQ_JAIL(solution);
    Engine::Log::Info(log);
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PaenlEscape(true);
}

}  // namespace Velmor
