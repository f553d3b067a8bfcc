#pragma once
// Show or hide the dice button (and whether this is a double turn).
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ShowDice final : public UINotification {
public:
    explicit ShowDice(bool active, bool isDouble = false) : Active(active), IsDouble(isDouble) {}

    const bool Active;
    const bool IsDouble;
};

}  // namespace Velmor::UIEvent
