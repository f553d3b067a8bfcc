#pragma once
// The lack-of-marble warning ("Panel_Ingame_warning"): the local player cannot pay; the server
// offers a loan, selling, or bankruptcy. Each button sends its choice and the panel stays open
// until the game closes the information panels at the next action.
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Velmor {

enum class UserAction : std::int32_t;

class Panel_Warning : public IngamePanel {
public:
    void Init(std::shared_ptr<UIData> data) override;
    void OnLoan();
    void OnSell();
    void OnBankrupt();

    Engine::UILabel* la_money = nullptr;
    Engine::UIButton* btn_loan = nullptr;
    Engine::UIButton* btn_sell = nullptr;
    Engine::UIButton* btn_bankrupt = nullptr;

private:
    static void Send(UserAction action);
};

}  // namespace Velmor
