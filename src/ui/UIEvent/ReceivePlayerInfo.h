#pragma once
// New cash and assets of one player.
#include "model/Info/Player.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ReceivePlayerInfo final : public UINotification {
public:
    explicit ReceivePlayerInfo(Velmor::Info::Player info) : Info(std::move(info)) {}

    Velmor::Info::Player Info;
};

}  // namespace Velmor::UIEvent
