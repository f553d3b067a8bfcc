#pragma once
// The status line for a player who has to act; an empty text clears it.
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class MainStatusText final : public UINotification {
public:
    MainStatusText(std::string owner, std::string text) : _owner(std::move(owner)), _text(std::move(text)) {}
    const std::string& Owner() const { return _owner; }
    const std::string& Text() const { return _text; }

private:
    std::string _owner;
    std::string _text;
};

}  // namespace Velmor::UIEvent
