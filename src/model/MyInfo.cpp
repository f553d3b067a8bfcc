/*
 * Range-checks a new game state before storing it; refusal keeps the old one.
 */
#include "model/MyInfo.h"

namespace Velmor {

bool MyInfo::ChangeGameState(GameState state) {
    if (state < GameState::GState_Ready || state > GameState::GState_AuctionEnd) return false;
    m_eGameState = state;
    return true;
}

}  // namespace Velmor
