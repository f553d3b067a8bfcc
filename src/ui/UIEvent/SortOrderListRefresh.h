#pragma once
// The order of play arrived: the HUD arranges the players.
#include "net/records/BctOrderList.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class SortOrderListRefresh final : public UINotification {
public:
    explicit SortOrderListRefresh(BctOrderList record) : packet(std::move(record)) {}

    BctOrderList packet;
};

}  // namespace Velmor::UIEvent
