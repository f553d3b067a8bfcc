#pragma once
// The turn passed to a player.
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class TurnChangeRefresh final : public UINotification {
public:
    explicit TurnChangeRefresh(std::string owner = {}) : _owner(std::move(owner)) {}
    const std::string& Owner() const { return _owner; }

private:
    std::string _owner;
};

}  // namespace Velmor::UIEvent
