#pragma once
// The lobby's room list changed (a room created, updated or deleted).
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class RoomListRefresh final : public UINotification {};

}  // namespace Velmor::UIEvent
