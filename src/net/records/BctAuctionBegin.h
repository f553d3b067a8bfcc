#pragma once
// An auction begins ("bct_auction_begin"); its owner picks the land to auction.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctAuctionBegin final : public GameEvent {
public:
    explicit BctAuctionBegin(boost::json::value packet);

    std::string Owner;
};

}  // namespace Velmor
