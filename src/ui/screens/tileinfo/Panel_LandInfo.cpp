/*
 * Shows the prices of one land tile: building steps, three landmarks, toll and take-over. Init
 * finds the widgets, resolves the TileID in its data to a board tile, and derives every amount
 * from that tile's description and the game's buy-in through Utility. SetBuilding fills each
 * landmark step with a price and a model, and the tile's owner and build list decide what the toll
 * and take-over labels say.
 */
#include "ui/screens/tileinfo/Panel_LandInfo.h"

#include <exception>

#include "game/ITileInfo.h"
#include "rules/BuildingRules.h"
#include "core/BuildingLevel.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
using Common::Utility;
// Landmarks follow the ordinary steps in the index passed to GetPrice and PlaceLandmark, so the
// three steps use 4, 5 and 6.
constexpr int FIRST_LANDMARK = 4;
}  // namespace

void Panel_LandInfo::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        mLabelTitle = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Title/Label");
        mBtnExit = ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { BtnCB_Exit(); });
        // Label names count from one while price indexes count from zero: "Label_price1" later
        // receives the price of index 0.
        for (std::size_t i = 0; i < mLabelBuildPrice.size(); ++i)
            mLabelBuildPrice[i] =
                ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceList/Label_price" + std::to_string(i + 1));
        mLabelTakeOverPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_take");
        mLabelTollsPrice = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_tolls");
        mMarkNationSprite = ScreenUtil::Find<Engine::UISprite>(this, "Contents/Pic/pic");
        for (std::size_t i = 0; i < _stepInfo.size(); ++i) {
            const std::string step = "Contents/Steps/Step" + std::to_string(i + 1) + "/";
            _stepInfo[i].BuildStepName = ScreenUtil::Find<Engine::UILabel>(this, step + "Label_name");
            _stepInfo[i].BuildStepPrice = ScreenUtil::Find<Engine::UILabel>(this, step + "Label_price");
            _stepInfo[i].BuilingParent = ScreenUtil::FindObject(this, step + "Building");
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Catch : message ") + e.what() + " / stacktrace -");
    }
    const auto* record = dynamic_cast<const UITileInfoData*>(data.get());
    const ITileInfo* tile = record != nullptr ? BoardTile(record->TileID) : nullptr;
    // With other data or an unknown tile the widgets keep what the layout gave them; the exit
    // button is bound by then, so the panel can still be closed.
    if (tile == nullptr) return;
    const std::int64_t buyIn = BuyIn();
    const Data::Tile& desc = tile->Desc();
    SetText(mLabelTitle, Tr(desc.Name));
    for (std::size_t i = 0; i < mLabelBuildPrice.size(); ++i)
        SetText(mLabelBuildPrice[i],
                Common::Util::ConvertDollar(Utility::GetPrice(buyIn, desc, static_cast<std::int32_t>(i))));
    for (int i = 0; i < 3; ++i) SetBuilding(*tile, i);
    SetSprite(mMarkNationSprite, tile->FlagSprite());
    const auto& built = tile->BuildList();
    // The landmark case has to come before the general one: such a land also has an owner and a
    // non-empty build list, and would otherwise show a take-over price instead of the
    // CANT_TAKE_OVER text. Its toll is calculated the same way in both cases.
    if (tile->HaveOwner() && Common::BuildingRules::HasLandmark(built, Common::BuildingRules::Reading::AtLeastOne)) {
        SetText(mLabelTakeOverPrice, Tr(CANT_TAKE_OVER));
        SetText(mLabelTollsPrice, Common::Util::ConvertDollar(Utility::GetTollPrice(buyIn, desc, built)));
    } else if (tile->HaveOwner() && !built.empty()) {
        SetText(mLabelTollsPrice, Common::Util::ConvertDollar(Utility::GetTollPrice(buyIn, desc, built)));
        SetText(mLabelTakeOverPrice, Common::Util::ConvertDollar(Utility::GetTakeOverPrice(buyIn, desc, built)));
    } else {
        // Reached when the land has no owner, or has one but nothing is built on it.
        SetText(mLabelTollsPrice, "0");
        SetText(mLabelTakeOverPrice, "0");
    }
}

// `index` must be a valid position in _stepInfo, as it is not checked here. Index 1, for example,
// fills the second step with the price and model of landmark 5.
void Panel_LandInfo::SetBuilding(const ITileInfo& tile, int index) {
    StepInfo& step = _stepInfo[static_cast<std::size_t>(index)];
    SetText(step.BuildStepPrice, Common::Util::ConvertDollar(Utility::GetPrice(BuyIn(), tile.Desc(), FIRST_LANDMARK + index)));
    step.BuildingObj = PlaceLandmark(FIRST_LANDMARK + index, step.BuilingParent);
}

// Closing goes through UIManager, which also opens the panels, and does nothing beyond the click
// sound when there is none.
void Panel_LandInfo::BtnCB_Exit() {
    ScreenUtil::ClickSound();
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelLandInfo(true);
}

}  // namespace Velmor
