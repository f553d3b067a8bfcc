#pragma once
// The resort panel ("Panel_Ingame_buy_resort"): the resort's price, its toll and the tolls with
// two, three and four resorts owned; buy sends REQ_BUY_LAND with LAND, exit with no levels.
#include <memory>
#include <string>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class Panel_BuyResortUI : public IngamePanel {
public:
    static constexpr int VISITS = 4;

    void Init(std::shared_ptr<UIData> data) override;
    void OnBuy();
    void OnExit();

    std::string mTileId;
    Engine::UILabel* la_title = nullptr;
    Engine::UISprite* sp_build = nullptr;
    Engine::UILabel* la_visit[VISITS] = {};
    Engine::UILabel* la_toll = nullptr;
    Engine::UILabel* la_price = nullptr;
    Engine::UIButton* btn_buy = nullptr;
    Engine::UIButton* btn_exit = nullptr;

private:
    void Close();
};

}  // namespace Velmor
