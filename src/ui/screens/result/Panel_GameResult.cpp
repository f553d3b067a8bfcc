/*
 * Builds the result list once from the panel's data and lets the player leave the game. Init walks
 * the RankList of a UIGameResultData, has CreateResultSlot add a SlotResult row under the grid for
 * each entry, and copies the local player's amount to a separate label. OnClickOK hands over to
 * GameManager::GameEnd.
 */
#include "ui/screens/result/Panel_GameResult.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/GameManager.h"
#include "rules/Util.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/result/SlotResult.h"
#include "ui/screens/result/SlotResultData.h"

namespace Velmor {

void Panel_GameResult::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        OKButton = ScreenUtil::Bind(this, "Contents/Btn_OK", [this] { OnClickOK(); });
        MyGrid = ScreenUtil::Find<Engine::UIGrid>(this, "Contents/Slots");
        MyGetMoney = ScreenUtil::Find<Engine::UILabel>(this, "Contents/MyResult/back/Label_getmoney");
        // Null data or data of another type yields no rows, but the OK button is already bound and
        // still works.
        if (const auto* result = dynamic_cast<const UIGameResultData*>(data.get())) {
            for (const Rank& rank : result->RankList) {
                CreateResultSlot(rank);
                if (IsMe(rank.id)) SetText(MyGetMoney, Common::Util::ConvertDollar(rank.marble));
            }
        }
        // Runs once after all rows exist, so that the grid lays out the complete list.
        if (MyGrid != nullptr) MyGrid->Reposition();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_GameResult: ") + e.what());
    }
}

// Returns null without a UIManager or grid, or when the created slot is not a SlotResult; Init
// ignores the result, so a failed row does not stop the others.
SlotResult* Panel_GameResult::CreateResultSlot(const Rank& rank) {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || MyGrid == nullptr) return nullptr;
    return dynamic_cast<SlotResult*>(
        ui->CreateSlot(SLOT_RESOURCE, std::make_shared<SlotResultData>(rank), MyGrid->transform()));
}

void Panel_GameResult::OnClickOK() {
    ScreenUtil::ClickSound();
    if (GameManager* game = GameManager::Instance()) game->GameEnd();
}

}  // namespace Velmor
