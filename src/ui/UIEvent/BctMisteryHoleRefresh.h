#pragma once
// A player is on the desert island.
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class BctMisteryHoleRefresh final : public UINotification {
public:
    explicit BctMisteryHoleRefresh(std::string owner = {}) : _TurnOwner(std::move(owner)) {}
    const std::string& TurnOwner() const { return _TurnOwner; }

private:
    std::string _TurnOwner;
};

}  // namespace Velmor::UIEvent
