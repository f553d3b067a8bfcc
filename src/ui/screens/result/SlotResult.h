#pragma once
// One row of the game result ("slot_result"): the player's rank badge, name, final assets,
// portrait (the 3D model of the player's character in the seat colour) and bankrupt mark.
#include <memory>

#include "ui/SlotBase.h"

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

struct Rank;

class SlotResult : public SlotBase {
public:
    void Init(std::shared_ptr<SlotData> data) override;
    void SetData(const Rank& rank);

    Engine::UISprite* RankObj = nullptr;
    Engine::UILabel* Nickname = nullptr;
    Engine::UILabel* Marble = nullptr;
    Engine::UISprite* CharObj = nullptr;
    Engine::GameObject* BankruptObj = nullptr;
};

}  // namespace Velmor
