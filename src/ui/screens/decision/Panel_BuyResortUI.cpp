/*
 * Fills the resort purchase panel from its record and turns the player's press into one land
 * request. Init stores the tile id, then reads name, flag and price data from the board tile.
 * OnBuy and OnExit both send REQ_BUY_LAND with that stored id and then hide the panel, so Init has
 * to run before either of them.
 */
#include "ui/screens/decision/Panel_BuyResortUI.h"

#include <exception>
#include <vector>

#include "core/BuildingLevel.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "rules/TollRules.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "game/ITileInfo.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_BuyResortUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    Engine::Log::Info("Panel_BuyResortUI Awake");
    // A throw in this block skips the lookups after it and is logged; Init then carries on with
    // the record.
    try {
        la_title = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Title/Label");
        sp_build = ScreenUtil::Find<Engine::UISprite>(this, "Contents/buildInfo/building/Sprite_build");
        static constexpr const char* VISIT_PATHS[VISITS] = {
            "Contents/buildInfo/Label_price_1st", "Contents/buildInfo/Label_price_2nd",
            "Contents/buildInfo/Label_price_3rd", "Contents/buildInfo/Label_price_4th"};
        for (int i = 0; i < VISITS; ++i) la_visit[i] = ScreenUtil::Find<Engine::UILabel>(this, VISIT_PATHS[i]);
        la_toll = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_tolls");
        la_price = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_buy");
        btn_buy = ScreenUtil::Bind(this, "Contents/Buttons/Btn_buy", [this] { OnBuy(); });
        btn_exit = ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { OnExit(); });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Catch : message ") + e.what() + " / stacktrace -");
    }
    const auto* record = dynamic_cast<const UIBuyResortPanelData*>(data.get());
    // A missing or different record gives an empty tile id. When no board tile is found for the
    // id, the labels keep what they already show.
    mTileId = record != nullptr ? record->TileID() : std::string();
    const ITileInfo* tile = BoardTile(mTileId);
    if (tile == nullptr) return;
    SetSprite(sp_build, tile->FlagSprite());
    SetText(la_title, Tr(tile->Desc().Name));
    // Read once, so that the price and every toll below rest on the same buy-in.
    const std::int64_t buyIn = BuyIn();
    SetText(la_price, Common::Util::ConvertDollar(Common::Utility::GetPrice(buyIn, tile->Desc(), 0)));
    // One flag per level, starting at level 0: {1} asks for the toll with the land alone, matching
    // the level 0 price above.
    const std::vector<std::int32_t> land{1};
    const std::int64_t toll = Common::Utility::GetTollPrice(buyIn, tile->Desc(), land);
    SetText(la_toll, Common::Util::ConvertDollar(toll));
    // The tolls with one to four resorts owned.
    for (int i = 0; i < VISITS; ++i)
        SetText(la_visit[i], Common::Util::ConvertDollar(toll * Common::TollRules::ResortMultiplier(i + 1)));
}

void Panel_BuyResortUI::OnBuy() {
    ScreenUtil::ClickSound();
    // The list holds level numbers, not flags: {0} buys level 0.
    if (Server* net = Net()) net->REQ_BUY_LAND(std::vector<int>{0}, mTileId);
    Close();
}

void Panel_BuyResortUI::OnExit() {
    ScreenUtil::ClickSound();
    // nullopt, unlike a list, carries no levels at all and so declines the tile.
    if (Server* net = Net()) net->REQ_BUY_LAND(std::nullopt, mTileId);
    Close();
}

void Panel_BuyResortUI::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelBuyResort(true);
}

}  // namespace Velmor
