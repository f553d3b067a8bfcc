/*
 * Plays one throw of the dice as a chain of animations, from the pair of values to the notice that
 * it is over. A throw stores the pair, loads the model animated for exactly that pair and puts it
 * in the throw area. The model's animation event then leads to DiceAnimation, which pops up the
 * total, and the total's own event leads to AnimationEnd, which cleans up and tells whoever waits.
 * When a model or the total cannot be made, the chain skips ahead, so the end is still reached.
 * The stored pair, action and callback are shared by all steps and must be set before the first
 * one runs.
 */
#include "board/Dice.h"

#include "assets/ResManager.h"
#include "board/AnimatorEvent.h"
#include "data/SoundManager.h"
#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "rules/Util.h"
#include "ui/UIManager.h"

namespace Velmor {

bool Dice::Roll(std::array<std::int32_t, 2> values) {
    if (!Common::Util::IsValidDiceValue(values[0]) || !Common::Util::IsValidDiceValue(values[1])) return false;
    m_iWantDiceValue = values;
    return true;
}

Engine::GameObject* Dice::CreateDice(const std::string& path) {
    auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr) {
        Engine::Log::Error("Dice: no model " + path);
        return nullptr;
    }
    return prefab->Instantiate(nullptr);
}

// Each piece takes the spot's transform as parent and sits at its origin without rotation, so the
// spot alone decides where it lies. A spot that is not found falls back to the parent itself.
void Dice::Placing(Engine::GameObject* parent, Engine::GameObject* first, Engine::GameObject* second) {
    if (parent == nullptr || first == nullptr) return;
    const int p = Engine::Random::Range(0, 5);
    auto put = [&](Engine::GameObject* o, int spot) {
        Engine::GameObject* at = parent->Find("Pos_" + std::to_string(spot));
        o->transform()->SetParent(at != nullptr ? at->transform() : parent->transform(), false);
        o->transform()->SetLocalPosition(Engine::Vector3::zero());
        o->transform()->SetLocalRotation(Engine::Quaternion::identity());
    };
    put(first, p);
    // The second spot is counted on from the first: a draw of 0 to 3 gives a step of 1 to 4 around
    // five spots, which cannot land on p again. With p = 3 and a draw of 2, (3 + 1 + 2) % 5 = 1.
    if (second != nullptr) put(second, (p + 1 + Engine::Random::Range(0, 4)) % 5);
}

void Dice::CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, EAction action, bool otherUser,
                         std::function<void()> onShown) {
    // A refused pair does not stop the throw: it goes on with the pair stored before, so the
    // waiting game flow still gets its end.
    if (!Roll(values))
        Engine::Log::Warning("Dice: refused values " + std::to_string(values[0]) + ", " + std::to_string(values[1]));
    Engine::GameObject* area = nullptr;
    if (parent != nullptr) area = parent->Find("User_" + std::to_string(Engine::Random::Range(0, 4)));
    // Stored before the throw starts, because a throw without model and total runs through to
    // AnimationEnd inside the call below.
    m_OnShown = std::move(onShown);
    CreateDiceObj(area != nullptr ? area : parent, action, otherUser);
}

void Dice::CreateDiceObj(Engine::GameObject* area, EAction action, bool otherUser) {
    // One model at a time: a new throw removes the one before it. A total still showing is
    // replaced later, in DiceAnimation.
    RemoveDiceObj();
    // The order of the values counts: 3 and 5 load "Dice_3_5", 5 and 3 load "Dice_5_3".
    Engine::GameObject* model = CreateDice(MODEL_PATH + std::to_string(m_iWantDiceValue[0]) + "_" +
                                           std::to_string(m_iWantDiceValue[1]));
    m_Dice = model;
    if (model != nullptr) {
        if (auto* relay = model->GetComponent<AnimatorEvent>()) relay->SetCallback(WhileAlive(&Dice::DiceAnimation));
        Placing(area, model);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One("throw_dice");
    m_bOtherUser = otherUser;
    // Must be set before the direct DiceAnimation call below, since AnimationEnd may read it
    // within that call.
    ActionType = action;
    // Without a model there is no animation to wait for: the total shows at once.
    if (model == nullptr) DiceAnimation();
}

void Dice::DiceAnimation() {
    if (Engine::GameObject* old = m_DiceNumber.Get()) Engine::Destroy(old);
    Engine::GameObject* root = UIManager::RootObj();
    auto prefab = ResManager::Instance().LoadObject(NUMBER_PATH);
    Engine::GameObject* number = prefab != nullptr ? prefab->Instantiate(root != nullptr ? root->transform() : nullptr)
                                                   : nullptr;
    m_DiceNumber = number;
    // No total means no event to wait for, so the throw ends here and the callback or report still
    // goes out.
    if (number == nullptr) {
        AnimationEnd();
        return;
    }
    number->transform()->SetLocalPosition(Engine::Vector3::zero());
    number->transform()->SetLocalScale(Engine::Vector3::zero());
    number->transform()->SetLocalRotation(Engine::Quaternion::identity());
    if (auto* sprite = number->GetComponent<Engine::UISprite>())
        sprite->SetSpriteName("dice_" + std::to_string(m_iWantDiceValue[0] + m_iWantDiceValue[1]));
    if (auto* anim = number->GetComponent<Engine::Animation>()) anim->Play();
    if (auto* relay = number->GetComponent<AnimatorEvent>()) relay->SetCallback(WhileAlive(&Dice::AnimationEnd));
    // The label marks a double, such as 4 and 4. The test for zero matters because
    // SetWantDiceValue stores a pair unchecked, and 0 and 0 would otherwise count as one.
    if (Engine::GameObject* label = number->Find("Label"))
        label->SetActive(m_iWantDiceValue[0] != 0 && m_iWantDiceValue[0] == m_iWantDiceValue[1]);
}

void Dice::AnimationEnd() {
    if (Engine::GameObject* number = m_DiceNumber.Get()) {
        if (auto* anim = number->GetComponent<Engine::Animation>()) anim->Stop();
        Engine::Destroy(number);
    }
    m_DiceNumber = nullptr;
    RemoveDiceObj();
    // The callback is taken out of the member before it runs, so it runs once and may itself start
    // a new throw without its fresh callback being wiped. It replaces the report to the server,
    // which goes out only for an action other than None.
    if (auto shown = std::exchange(m_OnShown, {})) {
        shown();
    } else if (Server* server = ActionType != EAction::None ? Server::Instance() : nullptr) {
        server->NOTI_ACTION_END(ActionType);
    }
    Engine::Log::Info("Dice animation end");
}

std::function<void()> Dice::WhileAlive(void (Dice::*step)()) {
    return [self = Engine::Ref<Dice>(this), step] {
        if (Dice* dice = self.Get()) (dice->*step)();
    };
}

void Dice::OnDestroy() {
    // The model and the total live outside the dice's object: they go with it.
    if (Engine::GameObject* number = m_DiceNumber.Get()) Engine::Destroy(number);
    m_DiceNumber = nullptr;
    RemoveDiceObj();
    // Dropped without running: destroying the dice in mid-throw sends no end to the one who waits.
    m_OnShown = {};
}

void Dice::RemoveDiceObj() {
    if (Engine::GameObject* d = m_Dice.Get()) Engine::Destroy(d);
    m_Dice = nullptr;
}

}  // namespace Velmor
