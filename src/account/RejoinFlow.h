#pragma once
// Taking a running game back after the line dropped (our own commands beyond the game's wire):
// the server's offer after sign-in opens a yes/no popup ("Return to your game?"); yes asks for the
// seat back, and the game follows as the room, "enter_game" and the game as it stands, which the
// game manager reads as it always does; no gives the seat up. When the game as it stands is in,
// play resumes. Registered like AccountFlow, after the panel manager's Init, with its liveness.
#include "core/ListenerBus.h"
#include "core/Singleton.h"

namespace Velmor {

class RejoinOffer;
class Rejoin;
class RejoinDone;

class RejoinFlow : public Singleton<RejoinFlow> {
public:
    // The popup's title and text, keys of the string tables.
    static constexpr const char* TITLE = "진행 중인 게임";
    static constexpr const char* QUESTION = "게임으로 돌아가시겠습니까?";

    // Registers the handlers on the server-event bus (nothing without a panel manager).
    void Init();

    void RejoinOfferFunc(const RejoinOffer& e);
    void RejoinFunc(const Rejoin& e);
    void RejoinDoneFunc(const RejoinDone& e);

private:
    friend class Singleton<RejoinFlow>;
    RejoinFlow() = default;

    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
