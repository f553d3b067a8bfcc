#pragma once
// The local player's join was accepted; read from the room-joined message.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class JoinRoom final : public UINotification {
public:
    // Logs "JoinRoom Parsing Error : {0}" on a failure and keeps what was read.
    explicit JoinRoom(const boost::json::value& message);

    std::string Owner;
    std::int32_t Position = 0;
    std::int32_t CurrentUser = 0;
    std::int32_t MaximumUser = 0;
};

}  // namespace Velmor::UIEvent
