/*
 * Lets the player pick one landmark for a tile and sends the choice to the server. Awake wires the
 * slots and buttons, and Init fills them for the tile named in the record. Each slot click goes
 * through OnSlot, which keeps the selection flags, the selected index and the landmark entries of
 * BuildList in step, then refreshes toll, yes button and marks from them. Both ways out, OnYes and
 * OnExit, send a request before closing.
 */
#include "ui/screens/decision/Panel_BuyLandmarkUI.h"

#include "game/ITileInfo.h"

#include <exception>

#include "core/BuildingLevel.h"
#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/PlayerData.h"
#include "net/Server.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
using Common::Utility;
// Serves both as the level of slot 0 and as its index in the build list, so slot 1 is level 5 and
// entry 5. Prices, models, the toll preview and the purchase request all rely on this.
constexpr int FIRST_LANDMARK = 4;  // LANDMARK_A

// Slots count from 0 but the layout's steps from 1: slot 0 with "frame" gives
// "Contents/Steps/Step1/frame".
std::string Step(int slot, const char* child) {
    return "Contents/Steps/Step" + std::to_string(slot + 1) + "/" + child;
}
}  // namespace

void Panel_BuyLandmarkUI::Awake() {
    UIBase::Awake();
    try {
        la_toll = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_tolls");
        mObjThirdSlotFog = ScreenUtil::FindObject(this, "Contents/Steps/Step3/fog");
        la_landName = ScreenUtil::Find<Engine::UILabel>(this, "Contents/landname/Label");
        sp_landMark = ScreenUtil::Find<Engine::UISprite>(this, "Contents/landname/mark");
        btn_yes = ScreenUtil::Bind(this, "Contents/Btns/Btn/Btn_yes", [this] { OnYes(); });
        btn_exit = ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { OnExit(); });
        for (int slot = 0; slot < SLOTS; ++slot) {
            Slot_Landmark& s = mSlot[static_cast<std::size_t>(slot)];
            s.panel = this;
            s.SlotNumber = slot;
            s.BuildingName = ScreenUtil::Find<Engine::UILabel>(this, Step(slot, "Label_name"));
            s.BuildingPrice = ScreenUtil::Find<Engine::UILabel>(this, Step(slot, "Label_price"));
            s.Owned = ScreenUtil::Find<Engine::UILabel>(this, Step(slot, "Label_owned"));
            s.Remaining = ScreenUtil::Find<Engine::UILabel>(this, Step(slot, "Label_times"));
            s.MarkBase = ScreenUtil::FindObject(this, Step(slot, "Checkmark"));
            s.Mark = ScreenUtil::FindObject(this, Step(slot, "Checkmark/Background/Checkmark"));
            s.BuilingParent = ScreenUtil::FindObject(this, Step(slot, "Building"));
            // The slot number is captured by value, because the loop variable is gone by the time
            // a click arrives.
            s.btn = ScreenUtil::Bind(this, Step(slot, "frame"), [this, slot] { OnSlot(slot); });
        }
        // Nothing is selected yet; OnSlot enables the button once a slot is.
        SetEnabled(btn_yes, false);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_BuyLandmarkUI: ") + e.what());
    }
}

void Panel_BuyLandmarkUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    SetActive(mObjThirdSlotFog, false);
    const auto* record = dynamic_cast<const UIBuyLandmarkPanelData*>(data.get());
    // The identifier is kept rather than the tile, since a looked-up tile is valid for the current
    // call only. A wrong or missing record leaves it empty.
    mTileId = record != nullptr ? record->TileID() : std::string();
    mSelectedSlot = -1;
    mSlotSelectState.fill(false);
    const ITileInfo* tInfo = Tile();

    for (int slot = 0; slot < SLOTS; ++slot) {
        Slot_Landmark& s = mSlot[static_cast<std::size_t>(slot)];
        s.BuildingObj = PlaceLandmark(FIRST_LANDMARK + slot, s.BuilingParent);
        SetActive(s.MarkBase, true);
        // Without a tile there is no description to price from, so the layout's price texts stay
        // while the models are still placed.
        if (tInfo)
            SetText(s.BuildingPrice,
                    Common::Util::ConvertDollar(Utility::GetPrice(BuyIn(), tInfo->Desc(), FIRST_LANDMARK + slot)));
    }
    if (tInfo) {
        if (!tInfo->BuildList().empty()) {
            // The panel works on its own list, so trying out slots changes the toll preview but
            // not the tile on the board. The first toll shown is for the buildings as they stand.
            BuildList = tInfo->BuildList();
            ShowToll();
        }
        SetText(la_landName, Tr(tInfo->Desc().Name));
        SetSprite(sp_landMark, tInfo->FlagSprite());
    }
    ShowMarks();
}

void Panel_BuyLandmarkUI::OnSlot(int slot) {
    Engine::Log::Info("Slot Click " + std::to_string(slot));
    ScreenUtil::ClickSound();
    if (slot < 0 || slot >= SLOTS) return;
    // Read before the flags are cleared, because it decides whether this click selects the slot
    // or, on the slot already chosen, takes the selection back.
    const bool wasSelected = mSlotSelectState[static_cast<std::size_t>(slot)];
    mSlotSelectState.fill(false);
    mSelectedSlot = -1;
    if (!wasSelected) {
        mSlotSelectState[static_cast<std::size_t>(slot)] = true;
        mSelectedSlot = slot;
    }
    // The list may be empty or shorter than the landmark entries, so it is extended with zeros
    // before they are written.
    if (BuildList.size() < static_cast<std::size_t>(FIRST_LANDMARK + SLOTS))
        BuildList.resize(static_cast<std::size_t>(FIRST_LANDMARK + SLOTS), 0);
    // Only the landmark entries are rewritten; entries 0 to 3 keep the existing buildings, which
    // therefore still count in the toll. Choosing slot 1 sets entry 5 to 1 and the other slots'
    // entries to 0.
    for (int s = 0; s < SLOTS; ++s)
        BuildList[static_cast<std::size_t>(FIRST_LANDMARK + s)] = mSlotSelectState[static_cast<std::size_t>(s)] ? 1 : 0;
    ShowToll();
    SetEnabled(btn_yes, mSelectedSlot != -1);
    ShowMarks();
}

// Prices the tile with BuildList as it is now, so callers must update the list first. Without a
// tile the label keeps its text.
void Panel_BuyLandmarkUI::ShowToll() {
    if (const ITileInfo* tile = Tile())
        SetText(la_toll, Common::Util::ConvertDollar(Utility::GetTollPrice(BuyIn(), tile->Desc(), BuildList)));
}

// Switches only the inner check mark; its base was made visible for each slot in Init.
void Panel_BuyLandmarkUI::ShowMarks() {
    for (int s = 0; s < SLOTS; ++s)
        SetActive(mSlot[static_cast<std::size_t>(s)].Mark, mSlotSelectState[static_cast<std::size_t>(s)]);
}

void Panel_BuyLandmarkUI::OnYes() {
    ScreenUtil::ClickSound();
    // A second guard besides the disabled button: without it, -1 would be sent as level 3.
    if (mSelectedSlot == -1) return;
    // The request carries a level, not a slot number: slot 2 sends 6. The panel closes even when
    // there is no connection.
    if (Server* net = Net()) net->REQ_BUY_LAND(std::vector<int>{FIRST_LANDMARK + mSelectedSlot}, mTileId);
    Close();
}

void Panel_BuyLandmarkUI::OnExit() {
    ScreenUtil::ClickSound();
    // Leaving sends the same request with no level list, so the server hears of a refusal too.
    if (Server* net = Net()) net->REQ_BUY_LAND(std::nullopt, mTileId);
    Close();
}

// Hiding goes through the UI manager's own call for this panel; without a manager nothing happens.
void Panel_BuyLandmarkUI::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelBuyLandmark(true);
}

}  // namespace Velmor
