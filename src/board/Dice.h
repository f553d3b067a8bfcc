#pragma once
// The dice: throws the pre-animated model of the reported pair of values into a throw area, pops
// up the total when the throw has played, and reports the end with the action code the game flow
// gave. The client never chooses the values. It is the game's IDice.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/EAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/IDice.h"

namespace Engine {
class GameObject;
}

namespace Velmor {

class Dice : public Engine::Component, public IDice {
public:
    static constexpr const char* MODEL_PATH = "Model/DiceModel/Dice_";
    static constexpr const char* NUMBER_PATH = "UIPrefab/DiceNumber";

    // A throw of `values` into a random area "User_{k}" of `parent`. When `onShown` is given it
    // runs instead of the action-end report.
    void CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, EAction action, bool otherUser,
                       std::function<void()> onShown = {});
    // The game's throw: onShown runs when the throw and its total have played.
    void CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, bool otherUser,
                       std::function<void()> onShown) override {
        CreateDiceObj(values, parent, EAction::None, otherUser, std::move(onShown));
    }
    Engine::Component* Component() override { return this; }
    // A throw of the stored values into the given area.
    void CreateDiceObj(Engine::GameObject* area, EAction action, bool otherUser);
    // Stores the pair when both are dice values (1 to 6); otherwise keeps the previous pair.
    bool Roll(std::array<std::int32_t, 2> values);
    Engine::GameObject* CreateDice(const std::string& path);
    // Puts `first` under a random throw spot "Pos_{p}" of `parent`, `second` under another one.
    void Placing(Engine::GameObject* parent, Engine::GameObject* first, Engine::GameObject* second = nullptr);
    void DiceAnimation();
    void AnimationEnd();
    void RemoveDiceObj();

    Engine::GameObject* dice() const { return m_Dice.Get(); }
    Engine::GameObject* DiceNumber() const { return m_DiceNumber.Get(); }
    const std::array<std::int32_t, 2>& wantDiceValue() const { return m_iWantDiceValue; }
    void SetWantDiceValue(std::array<std::int32_t, 2> v) { m_iWantDiceValue = v; }
    bool OtherUser() const { return m_bOtherUser; }

    EAction ActionType = EAction::None;

protected:
    void OnDestroy() override;

private:
    // A callback for the models' animation events that does nothing once the dice are gone (the
    // models are not the dice's children).
    std::function<void()> WhileAlive(void (Dice::*step)());

    Engine::Ref<Engine::GameObject> m_Dice;
    bool m_bOtherUser = false;
    std::array<std::int32_t, 2> m_iWantDiceValue{1, 1};
    Engine::Ref<Engine::GameObject> m_DiceNumber;
    std::function<void()> m_OnShown;
};

}  // namespace Velmor
