#pragma once
// A text notice of the in-game screen, shown until hidden or for a time.
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class InGameUIMessage final : public UINotification {
public:
    explicit InGameUIMessage(bool active) : Active(active) {}
    InGameUIMessage(bool active, std::string text) : Active(active), Desc(std::move(text)) {}
    // Shown for `seconds`, then hidden by itself.
    InGameUIMessage(std::string text, float seconds)
        : Active(true), AutoDeActive(true), Time(seconds), Desc(std::move(text)) {}

    bool Active = false;
    bool AutoDeActive = false;
    float Time = 0.0f;
    std::string Desc;
};

}  // namespace Velmor::UIEvent
