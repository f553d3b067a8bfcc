/*
 * Runs the roll button: a press starts the gauge swinging, a release asks the server for a roll
 * and hides the button. The flag bClick ties it together, as it keeps the gauge routine going and
 * marks that a release belongs to a press. Showing or hiding the button clears the flag.
 */
#include "board/DiceUI.h"

#include "core/eImageNotice.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIProgressBar.h"
#include "game/GameManager.h"
#include "net/Server.h"
#include "ui/UINotiManager.h"
#include "ui/UIEvent/ImageNotice.h"
#include "ui/UIEvent/PlayOrderPopup.h"

namespace Velmor {

void DiceUI::Awake() {
    Engine::GameObject* gauge = gameObject()->Find(GAUGE_PATH);
    m_Progress = gauge != nullptr ? gauge->GetComponent<Engine::UIProgressBar>() : nullptr;
    if (Engine::UIProgressBar* p = m_Progress.Get()) p->SetValue(0.0f);
    Engine::GameObject* button = gameObject()->Find(BUTTON_PATH);
    Engine::UIEventTrigger* trigger = nullptr;
    if (button != nullptr) {
        trigger = button->GetComponent<Engine::UIEventTrigger>();
        // The trigger is added when the prefab's button lacks one, so only a missing button leaves
        // the roll without input.
        if (trigger == nullptr) trigger = button->AddComponent<Engine::UIEventTrigger>();
    }
    evTrigger = trigger;
    if (trigger == nullptr) {
        Engine::Log::Error("DiceUI: no button at " + std::string(BUTTON_PATH));
        return;
    }
    trigger->onPress.Add([this] { OnPress(); });
    trigger->onRelease.Add([this] { OnRelease(); });
}

void DiceUI::OnEnable() {
    if (Engine::UIProgressBar* p = m_Progress.Get()) p->SetValue(0.0f);
    bClick = false;
}

// Ends the gauge loop and voids a press still held, so its release sends nothing even if the
// button is shown again in between.
void DiceUI::OnDisable() { bClick = false; }

void DiceUI::OnPress() {
    if (!gameObject()->activeInHierarchy()) return;
    bClick = true;
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->Phase() == GamePhase::Ordering)
        if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(UIEvent::PlayOrderPopup());
    StartCoroutine(ProgressMove());
}

Engine::Routine DiceUI::ProgressMove() {
    co_await Engine::NextFrame();
    while (bClick) {
        if (Engine::UIProgressBar* p = m_Progress.Get()) {
            float value = p->value() + f_speed;
            // Twenty steps of 0.05 reach an end exactly, whatever the rounding of the sum.
            if (value > 0.9999f) value = 1.0f;
            // f_speed keeps its sign between presses. If the last release came on the way down,
            // the next press starts at 0 with -0.05, is held at 0 here and turns upward in the
            // same pass.
            if (value < 0.0001f) value = 0.0f;
            p->SetValue(value);
            if (value >= 1.0f || value <= 0.0f) f_speed = -f_speed;
        }
        co_await Engine::WaitForEndOfFrame();
        co_await Engine::NextFrame();
    }
}

void DiceUI::OnRelease() {
    // Only a press made on the shown button rolls: once the server's own roll has closed the button
    // (or it was never shown) a release would ask for a roll out of turn.
    const bool pressed = bClick && gameObject()->activeInHierarchy();
    // Cleared after it was read above; the gauge routine stops at its next check.
    bClick = false;
    if (!pressed) return;
    GameManager* gm = GameManager::Instance();
    if (Server* server = Server::Instance()) {
        if (gm != nullptr && gm->Phase() == GamePhase::Ordering)
            server->REQ_ORDER_DICE();
        else
            server->REQ_TURN_DICE();
    }
    // The button hides even when there is no server to ask, and a second release finds no press.
    gameObject()->SetActive(false);
    if (UINotiManager* bus = UINotiManager::Instance())
        bus->Raise(UIEvent::ImageNotice(eImageNotice::Turn, {}, false));
}

}  // namespace Velmor
