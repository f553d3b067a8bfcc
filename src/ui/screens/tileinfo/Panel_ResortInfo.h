#pragma once
// The resort information panel ("Panel_Ingame_resort_info"): the resort's toll now (with its
// multiplier) and the tolls with one to four resorts owned.
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class Panel_ResortInfo : public IngamePanel {
public:
    void Init(std::shared_ptr<UIData> data) override;
    void BtnCB_Exit();

    Engine::UILabel* la_Title = nullptr;
    Engine::UILabel* LabelPriceToll = nullptr;
    Engine::UILabel* Label1stPrice = nullptr;
    Engine::UILabel* Label2stPrice = nullptr;
    Engine::UILabel* Label3stPrice = nullptr;
    Engine::UILabel* Label4stPrice = nullptr;
    Engine::UISprite* NationSprite = nullptr;
};

}  // namespace Velmor
