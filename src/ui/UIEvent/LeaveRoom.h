#pragma once
// Another player left the room; read from the room-left message.
#include <boost/json/value.hpp>

#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class LeaveRoom final : public UINotification {
public:
    // A failure is logged and what was read is kept.
    explicit LeaveRoom(const boost::json::value& message);

    std::string UID;
    std::string Owner;
};

}  // namespace Velmor::UIEvent
