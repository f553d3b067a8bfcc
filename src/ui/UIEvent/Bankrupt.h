#pragma once
// A player went bankrupt.
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class Bankrupt final : public UINotification {
public:
    explicit Bankrupt(std::string userId) : UserID(std::move(userId)) {}

    std::string UserID;
};

}  // namespace Velmor::UIEvent
