#pragma once
// Which tiles the player who lands on the start may put up for auction: the client's pick lifts
// exactly these tiles and the server accepts exactly these, so a lifted tile is never refused.
#include "core/TileType.h"

namespace Velmor::Common {

class AuctionRules {
public:
    AuctionRules() = delete;

    // A tile nobody owns that can be owned: land or a resort.
    static bool CanAuction(TileType type, bool owned) noexcept;
};

}  // namespace Velmor::Common
