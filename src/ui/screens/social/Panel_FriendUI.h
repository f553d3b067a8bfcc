#pragma once
// The friend list ("Panel_friend"): one slot_Friend entry per friend of the account manager's
// friend list, each with its picture downloaded from the web.
#include <memory>

#include "ui/UIBase.h"

namespace Engine {
class Prefab;
class UIGrid;
}  // namespace Engine

namespace Velmor {

class Panel_FriendUI : public UIBase {
public:
    static constexpr const char* SLOT_RESOURCE = "UIPrefab/Slot_friend";
    static constexpr const char* GRID_PATH = "Contents/friends/Scroll View/Grid";

    void Init(std::shared_ptr<UIData> data) override;
    void BTN_Exit();

    Engine::UIGrid* grid = nullptr;
    std::shared_ptr<const Engine::Prefab> slot_prefab;
};

}  // namespace Velmor
