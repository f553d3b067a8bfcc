#pragma once
// A player's place in the ranking by total assets, counting from 1.
#include <cstdint>
#include <string>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ReceivePriority final : public UINotification {
public:
    ReceivePriority(std::int32_t rank, std::string uid) : UID(std::move(uid)), index(rank) {}

    std::string UID;
    std::int32_t index = 0;
};

}  // namespace Velmor::UIEvent
