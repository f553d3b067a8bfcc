#pragma once
// The game result ("Panel_GameResult"): one row per player in the ranking's order and the local
// player's final assets; OK ends the game on this side.
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UIGrid;
class UILabel;
}  // namespace Engine

namespace Velmor {

class SlotResult;
struct Rank;

class Panel_GameResult : public IngamePanel {
public:
    static constexpr const char* SLOT_RESOURCE = "UIPrefab/slot_result";

    void Init(std::shared_ptr<UIData> data) override;
    void OnClickOK();
    SlotResult* CreateResultSlot(const Rank& rank);

    Engine::UIGrid* MyGrid = nullptr;
    Engine::UIButton* OKButton = nullptr;
    Engine::UILabel* MyGetMoney = nullptr;
};

}  // namespace Velmor
