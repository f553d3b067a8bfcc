#pragma once
// The landmark panel ("Panel_Ingame_build_landmark"): one of three landmarks on a tile whose three
// buildings stand. One slot at most is selected; the toll shows what the tile would carry with
// it; yes sends the landmark's level with REQ_BUY_LAND, exit sends REQ_BUY_LAND with no levels.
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

class Panel_BuyLandmarkUI : public IngamePanel {
public:
    static constexpr int SLOTS = 3;  // LANDMARK_A to LANDMARK_C

    struct Slot_Landmark {
        Panel_BuyLandmarkUI* panel = nullptr;
        int SlotNumber = 0;
        Engine::UILabel* BuildingName = nullptr;
        Engine::UILabel* BuildingPrice = nullptr;
        Engine::UILabel* Owned = nullptr;
        Engine::UILabel* Remaining = nullptr;
        Engine::GameObject* MarkBase = nullptr;
        Engine::GameObject* Mark = nullptr;
        Engine::GameObject* BuilingParent = nullptr;
        Engine::UIButton* btn = nullptr;
        Engine::GameObject* BuildingObj = nullptr;
    };

    void Init(std::shared_ptr<UIData> data) override;
    void OnSlot(int slot);
    void OnYes();
    void OnExit();

    std::string mTileId;
    std::int32_t mSelectedSlot = -1;
    std::array<bool, SLOTS> mSlotSelectState{};
    std::array<Slot_Landmark, SLOTS> mSlot{};
    // The offered tile on the board, looked up at each use (null without one).
    const ITileInfo* Tile() const { return BoardTile(mTileId); }
    std::vector<std::int32_t> BuildList;
    Engine::UILabel* la_toll = nullptr;
    Engine::GameObject* mObjThirdSlotFog = nullptr;
    Engine::UILabel* la_landName = nullptr;
    Engine::UISprite* sp_landMark = nullptr;
    Engine::UIButton* btn_yes = nullptr;
    Engine::UIButton* btn_exit = nullptr;

protected:
    void Awake() override;

private:
    void ShowToll();
    void ShowMarks();
    void Close();
};

}  // namespace Velmor
