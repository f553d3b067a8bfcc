#pragma once
// Seconds left in the auction ("bct_auction_time"); the whole message is also logged.
#include <cstdint>

#include "net/GameEvent.h"

namespace Velmor {

class BctAuctionTime final : public GameEvent {
public:
    explicit BctAuctionTime(boost::json::value packet);

    std::int32_t t = 0;
};

}  // namespace Velmor
