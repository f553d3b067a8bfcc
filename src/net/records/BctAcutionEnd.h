#pragma once
// The auction is over ("bct_auction_end"): the winner, the land and the price. The whole message
// is also logged.
#include <cstdint>
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctAcutionEnd final : public GameEvent {
public:
    explicit BctAcutionEnd(boost::json::value packet);

    std::string Owner;   // the winner
    std::string LandID;
    std::int64_t Price = 0;
};

}  // namespace Velmor
