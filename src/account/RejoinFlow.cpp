/*
 * Turns the server's three rejoin messages into a question, a log line and a resumed game. Init
 * must run once the panel manager exists; from then on the event bus calls the handlers. The
 * player's answer goes out through the popup's two callbacks, and the handlers keep no state
 * between messages.
 */
#include "account/RejoinFlow.h"

#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "net/records/Rejoin.h"
#include "net/records/RejoinDone.h"
#include "net/records/RejoinOffer.h"
#include "ui/UIData.h"
#include "ui/UIManager.h"

namespace Velmor {

void RejoinFlow::Init() {
    UIManager* ui = UIManager::Instance();
    // Returning here leaves all three handlers unregistered, and nothing in this class tries
    // again.
    if (ui == nullptr) return;
    const std::weak_ptr<const void> alive = ui->AliveToken();
    EventManager& bus = EventManager::Instance();
    m_Subscriptions += bus.Subscribe(this, &RejoinFlow::RejoinOfferFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &RejoinFlow::RejoinFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &RejoinFlow::RejoinDoneFunc, alive);
}

void RejoinFlow::RejoinOfferFunc(const RejoinOffer& e) {
    if (!e.IsSuccess()) return;
    Engine::Log::Info("[Rejoin] a seat is held in room " + e.RoomId() + " for " + std::to_string(e.Seconds()) + " s");
    // Looks the server up when a button is pressed, so the popup holds no pointer to one that may
    // be gone by then; without a server the answer is dropped.
    const auto answer = [](bool accept) {
        if (Server* server = Server::Instance()) server->Rejoin(accept);
    };
    const TableManager& text = TableManager::Instance();
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(true, text.Localize(TITLE), text.Localize(QUESTION),
                                                                  [answer] { answer(true); }, [answer] { answer(false); }),
                               UILocation::Center);
}

void RejoinFlow::RejoinFunc(const Rejoin& e) {
    if (!e.IsSuccess()) {
        Engine::Log::Warning("[Rejoin] the seat could not be taken back");
        return;
    }
    // Success covers both answers: Accepted() tells a seat taken back from one given up.
    Engine::Log::Info(e.Accepted() ? "[Rejoin] back in room " + e.RoomId() : "[Rejoin] the seat in room " + e.RoomId() + " is given up");
}

void RejoinFlow::RejoinDoneFunc(const RejoinDone& e) {
    (void)e;
    if (GameManager* game = GameManager::Instance()) game->ResumeGame();
}

}  // namespace Velmor
