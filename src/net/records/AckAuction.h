#pragma once
// One bidder's move in the auction ("ack_auction").
#include <cstdint>
#include <string>

#include "core/UserAction.h"
#include "net/GameEvent.h"

namespace Velmor {

class AckAuction final : public GameEvent {
public:
    explicit AckAuction(boost::json::value packet);

    std::int32_t count = 0;                // the bidder's raise steps above the opening price
    std::string Owner;                     // the bidder
    UserAction action = UserAction::OK;    // OK, GiveUp, UpPrice or DownPrice
};

}  // namespace Velmor
