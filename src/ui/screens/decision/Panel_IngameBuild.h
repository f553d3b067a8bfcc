#pragma once
// The build panel ("Panel_Ingame_build"): land and up to three buildings on the tile where the
// local player stopped. Each level's slot shows its price and a tick; the panel preselects what
// the player's cash covers, keeps the dependency between levels (a building needs the levels
// below it), shows the total price and the toll the tile would carry, and sends the chosen new
// levels with REQ_BUY_LAND, or declines with the AskBuyBuilding action end.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class Panel_IngameBuild : public IngamePanel {
public:
    static constexpr int SLOTS = 4;  // LAND to BUILDING_C
    // The string-table key of the popup when the cash does not cover the choice ("Lack of Money").
    static constexpr const char* LACK_OF_MONEY = "돈이 부족합니다";

    struct Slot_Build {
        Panel_IngameBuild* panel = nullptr;
        int slot = 0;
        Engine::GameObject* BuilingParent = nullptr;
        Engine::UILabel* la_price = nullptr;
        Engine::GameObject* obj_owned = nullptr;
        Engine::GameObject* obj_markTop = nullptr;
        Engine::GameObject* obj_checkbox = nullptr;
        Engine::GameObject* obj_mark = nullptr;
        Engine::UILabel* la_name = nullptr;
        Engine::UIButton* btn = nullptr;
        Engine::GameObject* BuildingObj = nullptr;
    };

    void Init(std::shared_ptr<UIData> data) override;

    void OnSlot(int level);
    void OnYes();
    void OnNo();
    void OnExit();

    bool Selected(int level) const { return mArrBSlotState.at(static_cast<std::size_t>(level)); }

    std::string mTileId;
    // The offered tile on the board, looked up at each use (null without one).
    const ITileInfo* Tile() const { return BoardTile(mTileId); }
    std::vector<std::int32_t> mArrIBuilded;
    std::array<bool, SLOTS> mArrBSlotState{};
    std::array<Slot_Build, SLOTS> BuildSlot{};
    Engine::UIButton* btn_yes = nullptr;
    Engine::UIButton* btn_no = nullptr;
    Engine::UIButton* btn_exit = nullptr;
    Engine::UILabel* la_totalBuild = nullptr;
    Engine::UILabel* la_toll = nullptr;
    Engine::UILabel* la_landName = nullptr;
    Engine::UISprite* sp_landMark = nullptr;
    Engine::GameObject* blockFog = nullptr;

private:
    bool Built(int level) const;
    std::int64_t Price(int level) const;
    void SetState(int level, bool state);
    void UpdateTotals();
    void CreatePreview(Slot_Build& slot);
    void Decline(const char* log);
    void Close();
};

}  // namespace Velmor
