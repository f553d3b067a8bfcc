#pragma once
// A description of the local player's game state.
#include <cstdint>
#include <string>

#include "core/GameState.h"
#include "core/Singleton.h"

namespace Velmor {

class MyInfo : public Singleton<MyInfo> {
public:
    // The local player's state, the shared enumeration (its names come with it).
    using GameState = Velmor::GameState;

    // Accepts GState_Ready to GState_AuctionEnd; any other state is refused (false).
    bool ChangeGameState(GameState state);

    GameState m_eGameState = GameState::GState_Ready;
    std::int32_t m_iAccount = 1;
    std::int32_t m_iOrder = 1;
    std::int32_t m_nMyUSN = 1;
    std::int32_t m_iRoomOwnerAccount = 0;
    std::string m_strMyNickname;

private:
    friend class Singleton<MyInfo>;
    MyInfo() = default;
};

}  // namespace Velmor
