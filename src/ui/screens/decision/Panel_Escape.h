#pragma once
// The desert-island escape panel ("Panel_Ingame_escape"): leave by dice, by paying the escape
// price, or by an escape card. The money button is grey when the owner's cash is below the price,
// the card button when the owner holds no card.
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Velmor {

class Panel_Escape : public IngamePanel {
public:
    static constexpr const char* GRAY = "btn_gray";

    void Init(std::shared_ptr<UIData> data) override;
    void OnDice();
    void OnMoney();
    void OnCard();

    Engine::UIButton* btn_dice = nullptr;
    Engine::UIButton* btn_money = nullptr;
    Engine::UIButton* btn_card = nullptr;
    Engine::UILabel* la_dice = nullptr;
    Engine::UILabel* la_money = nullptr;
    Engine::UILabel* la_card = nullptr;

private:
    void Choose(int solution, const char* log);
    static void Usable(Engine::UIButton* button, bool usable);
};

}  // namespace Velmor
