#pragma once
// A player's held card changed; -1 when it is used up.
#include <string>

#include "core/CardCode.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ChangeCard final : public UINotification {
public:
    ChangeCard(std::string userId, CardCode code) : UserID(std::move(userId)), cardCode(code) {}

    std::string UserID;
    CardCode cardCode = CardCode::EMPTY;
};

}  // namespace Velmor::UIEvent
