#pragma once
// The local player's room was made; read from the room-made message.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class MakeRoom final : public UINotification {
public:
    // Logs "MakeRoomRefresh Parsing Error : {0}" on a failure and keeps what was read.
    explicit MakeRoom(const boost::json::value& message);

    std::int32_t Position = 0;
    std::string Owner;
    std::int32_t CurrentUser = 0;
    std::int32_t MaximumUser = 0;
};

}  // namespace Velmor::UIEvent
