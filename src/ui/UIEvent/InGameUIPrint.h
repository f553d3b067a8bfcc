#pragma once
// A print message of the in-game screen, shown for a time.
#include "core/PrintType.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class InGameUIPrint final : public UINotification {
public:
    InGameUIPrint(PrintType type, float seconds) : Active(true), AutoDeActive(true), Time(seconds), P(type) {}

    bool Active = false;
    bool AutoDeActive = false;
    float Time = 0.0f;
    PrintType P = PrintType::NONE;
};

}  // namespace Velmor::UIEvent
