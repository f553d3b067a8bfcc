#pragma once
// The land information panel ("Panel_Ingame_LandInfo"), opened by tapping a land tile: its four
// building prices, the three landmarks the local player could build there with their prices and
// models, its toll and its takeover price.
#include <array>
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class ITileInfo;

class Panel_LandInfo : public IngamePanel {
public:
    // The string-table key of the takeover label on a landmark tile ("Can't take over").
    static constexpr const char* CANT_TAKE_OVER = "인수할 수 없습니다";

    struct StepInfo {
        Engine::UILabel* BuildStepName = nullptr;
        Engine::UILabel* BuildStepPrice = nullptr;
        Engine::GameObject* BuilingParent = nullptr;
        Engine::GameObject* BuildingObj = nullptr;
    };

    void Init(std::shared_ptr<UIData> data) override;
    void BtnCB_Exit();

    Engine::UILabel* mLabelTitle = nullptr;
    Engine::UIButton* mBtnExit = nullptr;
    std::array<Engine::UILabel*, 4> mLabelBuildPrice{};
    Engine::UILabel* mLabelTakeOverPrice = nullptr;
    Engine::UILabel* mLabelTollsPrice = nullptr;
    Engine::UISprite* mMarkNationSprite = nullptr;
    std::array<StepInfo, 3> _stepInfo{};

private:
    void SetBuilding(const ITileInfo& tile, int index);
};

}  // namespace Velmor
