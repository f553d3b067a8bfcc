#pragma once
// Seconds left in the auction ("bct_auction_time"); the whole message is also logged when it is
// received (EventManager::Parse).
#include <cstdint>

#include "net/GameEvent.h"

namespace Velmor {

class BctAuctionTime final : public GameEvent {
public:
    explicit BctAuctionTime(boost::json::value packet);

    bool LogsWholeMessage() const noexcept override { return true; }

    std::int32_t t = 0;
};

}  // namespace Velmor
