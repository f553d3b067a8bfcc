/*
 * Ownership is tested first; then the type must be land or vacation spot.
 */
#include "rules/AuctionRules.h"

namespace Velmor::Common {

bool AuctionRules::CanAuction(TileType type, bool owned) noexcept {
    return !owned && (type == TileType::TileType_Land || type == TileType::TileType_VacationSpot);
}

}  // namespace Velmor::Common
