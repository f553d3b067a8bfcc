/*
 * Lets the player pick which levels to build on a tile and keeps the ticks, total price and toll
 * in step with the choice. Init binds the four slots, copies the built levels from the record and
 * preselects what the cash covers. A slot click goes through OnSlot to SetState, which ends in
 * UpdateTotals. OnYes checks the cash again before it sends the new levels; OnNo and OnExit end
 * the action without buying.
 */
#include "ui/screens/decision/Panel_IngameBuild.h"

#include "game/ITileInfo.h"

#include "core/BuildingLevel.h"
#include "core/EAction.h"
#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/PlayerData.h"
#include "net/Server.h"
#include "rules/BuildingRules.h"
#include "rules/Saturating.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
using Common::Utility;

// Steps in the widget tree count from 1 while levels count from 0, so level 0 lives under
// "Contents/Steps/Step1/".
std::string Step(int n, const char* child) { return "Contents/Steps/Step" + std::to_string(n) + "/" + child; }

// The preview model of each level and its scale.
struct Preview {
    // The start of a prefab path; CreatePreview appends the name of the player's colour.
    const char* prefix;
    float scale;
};
// Indexed by level, so the order must stay land first, then the three buildings.
constexpr std::array<Preview, Panel_IngameBuild::SLOTS> PREVIEWS{{{"Prefabs/Building_New/Flag_", 100.0f},
                                                                  {"Prefabs/Building_New/BuildingA_", 80.0f},
                                                                  {"Prefabs/Building_New/BuildingB_", 120.0f},
                                                                  {"Prefabs/Building_New/BuildingC_", 80.0f}}};
}  // namespace

void Panel_IngameBuild::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    btn_exit = ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { OnExit(); });
    btn_yes = ScreenUtil::Bind(this, "Contents/Btns/Btn_yes", [this] { OnYes(); });
    btn_no = ScreenUtil::Bind(this, "Contents/Btns/Btn_no", [this] { OnNo(); });
    la_totalBuild = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_build");
    la_toll = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_price_tolls");
    la_landName = ScreenUtil::Find<Engine::UILabel>(this, "Contents/landname/Label");
    sp_landMark = ScreenUtil::Find<Engine::UISprite>(this, "Contents/landname/mark");
    blockFog = ScreenUtil::FindObject(this, "Contents/Steps/Step4/fog");
    // This pass sets up all slots before the record is read; the later pass relies on the slot
    // numbers and widgets stored here.
    for (int level = 0; level < SLOTS; ++level) {
        Slot_Build& s = BuildSlot[static_cast<std::size_t>(level)];
        const int n = level + 1;
        s.panel = this;
        s.slot = level;
        s.BuilingParent = ScreenUtil::FindObject(this, Step(n, "Building"));
        s.la_price = ScreenUtil::Find<Engine::UILabel>(this, Step(n, "Label_price"));
        s.obj_owned = ScreenUtil::FindObject(this, Step(n, "Owned"));
        s.obj_markTop = ScreenUtil::FindObject(this, Step(n, "Checkmark"));
        // Both fields point to the same object, and obj_mark lies beneath it in the tree. Hiding
        // obj_checkbox on a built level therefore takes away the whole tick box.
        s.obj_checkbox = s.obj_markTop;
        s.obj_mark = ScreenUtil::FindObject(this, Step(n, "Checkmark/Background/Checkmark"));
        s.la_name = ScreenUtil::Find<Engine::UILabel>(this, Step(n, "Label_name"));
        // level is captured by value, so each button keeps its own number after the loop has moved
        // on.
        s.btn = ScreenUtil::Bind(this, Step(n, "frame"), [this, level] { OnSlot(level); });
    }

    const auto* record = dynamic_cast<const UIBuyBuildingPanelData*>(data.get());
    if (record == nullptr) {
        Engine::Log::Warning("Panel_IngameBuild: opened without its record");
        return;
    }
    mTileId = record->TileID();
    mArrIBuilded = record->BuildedLV();
    if (const ITileInfo* tile = Tile()) {
        SetText(la_landName, Tr(tile->Desc().Name));
        SetSprite(sp_landMark, tile->FlagSprite());
    }
    SetActive(blockFog, false);

    // Cash left after each level not yet built. With cash 100 and prices 60, 50 and 30, it goes to
    // 40, -10 and -40, so the first level alone is ticked. A level that brings it to exactly 0 is
    // not ticked, in line with the strict comparison in OnYes.
    std::int64_t amount = MyMarble();
    for (int level = 0; level < SLOTS; ++level) {
        Slot_Build& s = BuildSlot[static_cast<std::size_t>(level)];
        const bool built = Built(level);
        SetActive(s.obj_mark, built);
        // A built level counts as selected from the start, so it is part of the toll, but its
        // price is not taken from the running amount.
        mArrBSlotState[static_cast<std::size_t>(level)] = built;
        SetText(s.la_price, Common::Util::ConvertDollar(Price(level)));
        CreatePreview(s);
        if (built) {
            SetActive(s.obj_checkbox, false);
            SetActive(s.obj_owned, true);
        } else {
            SetActive(s.obj_owned, false);
            // The running amount keeps falling after a level the player cannot afford.
            amount = Common::Saturating::Sub(amount, Price(level));
            if (amount > 0) {
                mArrBSlotState[static_cast<std::size_t>(level)] = true;
                SetActive(s.obj_mark, true);
            }
        }
    }
    // The loop writes the slot states directly instead of through SetState, so the totals are
    // worked out once here.
    UpdateTotals();
}

// Built according to the record the panel was opened with. A list shorter than four is allowed:
// with {1, 1}, levels 2 and 3 count as not built.
bool Panel_IngameBuild::Built(int level) const {
    return static_cast<std::size_t>(level) < mArrIBuilded.size() && mArrIBuilded[static_cast<std::size_t>(level)] == 1;
}

// The price of this one level, not a sum with those below it; 0 when the tile is not on the board.
std::int64_t Panel_IngameBuild::Price(int level) const {
    const ITileInfo* tile = Tile();
    return tile != nullptr ? Utility::GetPrice(BuyIn(), tile->Desc(), level) : 0;
}

void Panel_IngameBuild::CreatePreview(Slot_Build& slot) {
    const PlayerData* me = Me();
    // No local player, or a negative colour number, falls back to colour 0, so that the prefab
    // path still has a colour name.
    const std::string colour = EnumName(static_cast<PlayerColor>(me != nullptr && me->iColor >= 0 ? me->iColor : 0));
    const Preview& p = PREVIEWS[static_cast<std::size_t>(slot.slot)];
    slot.BuildingObj = PlacePreview(p.prefix + colour, slot.BuilingParent, 0, 0, -20, -90, 180, 0, p.scale);
}

void Panel_IngameBuild::OnSlot(int level) {
    Engine::Log::Info("Slot Click " + std::to_string(level));
    ScreenUtil::ClickSound();
    // Built levels ignore clicks, so a level already owned cannot be unticked.
    if (level < 0 || level >= SLOTS || Built(level)) return;
    const bool state = !Selected(level);
    if (level == ToInt(BuildingLevel::LAND) && !state) {
        // Without the land no building can be chosen, so unticking it clears every slot. The yes
        // button is disabled after the loop because SetState can enable it again.
        for (int l = 0; l < SLOTS; ++l) SetState(l, false);
        SetEnabled(btn_yes, false);
        return;
    }
    // A building needs every level below it.
    if (state)
        for (int below = 0; below < level; ++below) SetState(below, true);
    // Unticking a building also gets here: the choice below it still stands, so yes remains
    // available.
    SetEnabled(btn_yes, true);
    SetState(level, state);
}

// The single place where a click changes a slot: state, tick and totals move together. A built
// level is forced back to selected whatever the caller asks.
void Panel_IngameBuild::SetState(int level, bool state) {
    if (Built(level)) {
        state = true;
        SetEnabled(btn_yes, true);
    }
    mArrBSlotState[static_cast<std::size_t>(level)] = state;
    SetActive(BuildSlot[static_cast<std::size_t>(level)].obj_mark, state);
    UpdateTotals();
}

// The toll counts every selected level, built or new, while the price adds just those that do not
// yet stand on the tile. With the land standing and the first building ticked, the list is {1, 1,
// 0, 0} and the total is the first building's price.
void Panel_IngameBuild::UpdateTotals() {
    const ITileInfo* tile = Tile();
    if (tile == nullptr) return;
    std::vector<std::int32_t> list(SLOTS, 0);
    std::int64_t total = 0;
    for (int level = 0; level < SLOTS; ++level) {
        if (!Selected(level)) continue;
        list[static_cast<std::size_t>(level)] = 1;
        // What stands is read from the board tile's own list here, whereas Built reads the copy
        // taken from the record.
        if (!Common::BuildingRules::Stands(tile->BuildList(), level, Common::BuildingRules::Reading::AtLeastOne))
            total = Common::Saturating::Add(total, Price(level));
    }
    SetText(la_toll, Common::Util::ConvertDollar(Utility::GetTollPrice(BuyIn(), tile->Desc(), list)));
    SetText(la_totalBuild, Common::Util::ConvertDollar(total));
}

void Panel_IngameBuild::OnYes() {
    Engine::Log::Info("Yes Click");
    ScreenUtil::ClickSound();
    std::vector<int> levels;
    std::int64_t sum = 0;
    for (int level = 0; level < SLOTS; ++level) {
        // Selected includes what is already built, so those levels are dropped to keep them out of
        // both the request and the sum.
        if (!Selected(level) || Built(level)) continue;
        levels.push_back(level);
        sum = Common::Saturating::Add(sum, Price(level));
    }
    // Cash is read anew at the click and has to exceed the sum: 100 does not pay for 100. When it
    // falls short, the popup appears and the panel stays open with its ticks, so the player can
    // choose less.
    if (sum < MyMarble()) {
        if (Server* net = Net()) net->REQ_BUY_LAND(levels, mTileId);
        Close();
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->PopupInfo(Tr(LACK_OF_MONEY));
    }
}

void Panel_IngameBuild::OnNo() { Decline("No Click"); }
void Panel_IngameBuild::OnExit() { Decline("Exit Click"); }

// Declining sends no land request; it reports the AskBuyBuilding action as ended and then closes.
void Panel_IngameBuild::Decline(const char* log) {
    Engine::Log::Info(log);
    ScreenUtil::ClickSound();
    if (Server* net = Net()) net->NOTI_ACTION_END(EAction::AskBuyBuilding);
    Close();
}

void Panel_IngameBuild::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelBuyBuilding(true);
}

}  // namespace Velmor
