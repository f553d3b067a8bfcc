/*
 * Offers another player's tile at the price in the record and sends the answer. Init stores the
 * tile id, writes the price to the board tile and fills the labels. Accepting and declining both
 * use REQ_TAKEOVER with that id, differing in the UserAction, and then hide the panel.
 */
#include "ui/screens/decision/Panel_TakeoverUI.h"

#include <exception>

#include "core/UserAction.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "rules/Util.h"
#include "ui/UIManager.h"
#include "game/ITileInfo.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_TakeoverUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    Engine::Log::Info("Panel_TakeoverUI Awake");
    try {
        // The exit button shares the cancel handler, so closing the panel this way also sends an
        // answer.
        btn_exit = ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { OnCancel(); });
        la_price = ScreenUtil::Find<Engine::UILabel>(this, "Contents/buildInfo/Label_price_val");
        btn_takeover = ScreenUtil::Bind(this, "Contents/Buttons/Btn_takeover", [this] { OnTakeover(); });
        btn_cancel = ScreenUtil::Bind(this, "Contents/Buttons/Btn_cancel", [this] { OnCancel(); });
        la_moneyLeft = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Label_moneyleft");
        sp_flag = ScreenUtil::Find<Engine::UISprite>(this, "Contents/nation/flag");
        la_name = ScreenUtil::Find<Engine::UILabel>(this, "Contents/nation/name");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Catch : message ") + e.what() + " / stacktrace -");
    }
    const auto* record = dynamic_cast<const UITakeoverPanelData*>(data.get());
    // Without the record there is no tile or price; the id and labels stay as they were.
    if (record == nullptr) return;
    mTileId = record->TileID();
    // This changes the board tile itself and not just the panel, so the offered price stays on the
    // tile after the panel has closed.
    if (ITileInfo* tile = BoardTile(mTileId)) tile->SetTakeOverPrice(record->Price());
    SetText(la_price, Common::Util::ConvertDollar(record->Price()));
    SetText(la_moneyLeft, Common::Util::ConvertDollar(MyMarble() - record->Price()));
    if (const ITileInfo* tile = BoardTile(mTileId)) {
        SetSprite(sp_flag, tile->FlagSprite());
        SetText(la_name, Tr(tile->Desc().Name));
    }
}

// The answer is sent before the panel is hidden, and hiding does not depend on a server object
// being there.
void Panel_TakeoverUI::OnTakeover() {
    if (Server* net = Net()) net->REQ_TAKEOVER(mTileId, UserAction::OK);
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelTakeover(true);
}

void Panel_TakeoverUI::OnCancel() {
    if (Server* net = Net()) net->REQ_TAKEOVER(mTileId, UserAction::Cancel);
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelTakeover(true);
}

}  // namespace Velmor
