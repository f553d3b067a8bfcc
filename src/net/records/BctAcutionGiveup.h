#pragma once
// A bidder gave up ("bct_auction_giveup"). No component listens to it.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctAcutionGiveup final : public GameEvent {
public:
    explicit BctAcutionGiveup(boost::json::value packet);

    std::string userid;
};

}  // namespace Velmor
