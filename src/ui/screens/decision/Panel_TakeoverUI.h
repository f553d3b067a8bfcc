#pragma once
// The takeover panel ("Panel_Ingame_Takeover"): buy another player's tile at the offered price,
// or not. Shows the price and what the local player's cash would be after it (negative when it
// does not cover the price; the server decides).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class Panel_TakeoverUI : public IngamePanel {
public:
    void Init(std::shared_ptr<UIData> data) override;
    void OnTakeover();
    void OnCancel();

    std::string mTileId;
    Engine::UIButton* btn_exit = nullptr;
    Engine::UIButton* btn_takeover = nullptr;
    Engine::UIButton* btn_cancel = nullptr;
    Engine::UILabel* la_price = nullptr;
    Engine::UILabel* la_moneyLeft = nullptr;
    Engine::UISprite* sp_flag = nullptr;
    Engine::UILabel* la_name = nullptr;
};

}  // namespace Velmor
