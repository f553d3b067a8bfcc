#include "ui/screens/tileinfo/Panel_ResortInfo.h"

#include <array>
#include <exception>
#include <vector>

#include "game/ITileInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rules/Saturating.h"
#include "rules/TollRules.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_ResortInfo::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { BtnCB_Exit(); });
        la_Title = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Title/Label");
        LabelPriceToll = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_tolls");
        Label1stPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/buildInfo/Label_price_1st");
        Label2stPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/buildInfo/Label_price_2nd");
        Label3stPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/buildInfo/Label_price_3rd");
        Label4stPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/buildInfo/Label_price_4th");
        NationSprite = ScreenUtil::Find<Engine::UISprite>(this, "Contents/buildInfo/Info/Nation");
        const auto* record = dynamic_cast<const UITileInfoData*>(data.get());
        const ITileInfo* tile = record != nullptr ? BoardTile(record->TileID) : nullptr;
        if (tile == nullptr) return;
        SetText(la_Title, Tr(tile->Desc().Name));
        const std::int64_t toll = Common::Utility::GetTollPrice(BuyIn(), tile->Desc(), std::vector<std::int32_t>{});
        // The toll now is what the server charges: the base toll times the tile's whole multiplier
        // as the server last reported it (resorts owned, olympics, events).
        const auto ratio = static_cast<std::int64_t>(tile->Multiplier());
        SetText(LabelPriceToll, Common::Util::ConvertDollar(Common::Saturating::Mul(toll, ratio)));
        // Each resort an owner holds doubles the toll of all of them: 1, 2, 4, 8 times, as the
        // purchase panel shows and the server charges.
        const std::array<Engine::UILabel*, 4> byCount{Label1stPrice, Label2stPrice, Label3stPrice, Label4stPrice};
        for (std::size_t i = 0; i < byCount.size(); ++i) {
            const int owned = static_cast<int>(i) + 1;
            SetText(byCount[i], Common::Util::ConvertDollar(toll * Common::TollRules::ResortMultiplier(owned)));
        }
        SetSprite(NationSprite, tile->FlagSprite());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_ResortInfo: ") + e.what());
    }
}

void Panel_ResortInfo::BtnCB_Exit() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelResortInfo(true);
}

}  // namespace Velmor
